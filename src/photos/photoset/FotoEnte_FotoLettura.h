#pragma once
// Which photos of a reading a local set copies, where the reading's photos lie in the work order's
// photo tree, and when a tranche of the set is cut.

#include "photos/photoset/FotoEnte_Stato.h"

#include <QList>
#include <QString>
#include <optional>

namespace foto {

// The reading's folder in the photo tree below `radice` (ending with its separator), from its
// sequence number written with six digits; the tree is only read, so nothing is made. Empty when the
// sequence number is not a number.
QString PercorsoFotoFTP(const QString &radice, const QString &sequenza);

// The photos (1 to 6) to copy of the reading in `s`: 1 to 3 by their flags, 4 to 6 by the client.
QList<int> FotoDaCopiare(const StatoInsieme &s, const QString &chiave, const QString &azienda);

// A tranche is cut after a reading once it holds the limit, for the clients that number clashing
// names, except on one installation; `finale` asks for the closing tranche after the last reading,
// which is cut only when it holds a photo.
bool TrancheDaTagliare(const StatoInsieme &s, const QString &azienda, bool finale);

// A new customer's time as "HHNNSS" when it reads as a time, else as it stands.
QString OraCompatta(const QString &ora);
// The base of a new customer's photo names from its note ("1234567-0042" gives "12345670042F");
// nothing when the note holds no "-".
std::optional<QString> BaseNuovaUtenza(const QString &nota);

} // namespace foto
