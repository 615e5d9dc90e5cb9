#pragma once
// A client's name from its id, read from the main database (table `ente`).

#include <QString>

namespace Fuzioni {

// The name exactly as stored (untrimmed; callers compare it with fixed client names); empty when no
// client has the id or the table cannot be read (the error is logged).
QString getdescrizioneEnte(qint16 id_ente);

} // namespace Fuzioni
