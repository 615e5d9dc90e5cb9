#pragma once
// The notes of a client's fixed-width notes file (".dat": PDR in characters 4-12, note in 13-72) into
// the readings of the open work order; the file then moves into the "backup" folder beside it under a
// name that records the work order and the time.

#include "import/sidefiles/Aggiornamento.h"

#include <QDateTime>

namespace file_ente {

// The backup path: <folder of the file>/backup/LAV_<work order>_<yyyyMMdd_HHmmss>_<name>.
QString NomeBackupNote(const QString &file, const QString &lavorazione, const QDateTime &quando);

// Notes written and the file moved, or neither.
EsitoFile NoteDaFileEnte(const Lavorazione &lav, const QString &file, const QDateTime &quando);

} // namespace file_ente
