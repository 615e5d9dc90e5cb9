#pragma once
// The catalogue code transcoder: a client's code or description of a meter attribute (brand, maker,
// model, class, ...) becomes the id of a catalogue row on import, added when seen for the first time,
// and the id becomes the client's code or description again on export.

#include <QString>

namespace MySql {

// Set when the operator chose to stop at a catalogue error: the import or export run stops its file
// at the next record and clears the flag when it starts again. While it is set the transcoder adds
// nothing and gives "0".
inline bool TrascodificaInterrotta = false;

// ">" gives the id as text, "<" the entry's code (option "CODICE") or description; "0" when none.
QString TrascodificaCatalogo(const QString &campo, const QString &valore, const QString &direzione, int appaltoId,
                             const QString &opzione);

} // namespace MySql
