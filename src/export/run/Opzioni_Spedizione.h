#pragma once
// The shipping options file "OpzioniSpe.ini" of the data folder: one line of flag characters,
// created with twenty "0" when missing. The run reads it once, so a failure is told once.

#include <QString>

namespace esportazione {

// The file's first line; empty after a failure, which has been shown as an error message.
QString LeggiOpzioniSpedizione(const QString &dirPrg);

} // namespace esportazione
