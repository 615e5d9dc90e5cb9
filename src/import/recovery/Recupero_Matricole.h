#pragma once
// New meter serials for the open work order's readings: from a ";" file of changes (field 4 the PDR,
// 5 and 6 the old and new meter serial, 7 and 8 the old and new corrector serial; the first line a
// header), each only where the reading still holds the old serial, in any state; and from a workbook
// of replaced meters (PDR, old serial, new serial), for readings still to be read, the serial they
// held kept as the parent serial.

#include "import/recovery/Recupero.h"

namespace Fuzioni {
class Avanzamento;
}

namespace recupero::matricole {

// Every line, the header's included, must have nine fields, else the file is refused.
EsitoChiave Variazioni(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);
// Headers PDR, MISURATORE_PREC, MISURATORE.
EsitoChiave Sostituiti(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace recupero::matricole
