#pragma once
// The extra columns of the readings (`letture_dettaglio`, one row per reading) that three keys write:
// one client's two phone numbers (with the parent serial on the reading), another's contact details
// and the tap-point values of one fixed work order. Each touches only the columns it writes: another
// tool's row of the same reading keeps its own.

#include "import/recovery/Recupero.h"

namespace Fuzioni {
class Avanzamento;
}

namespace recupero::dettaglio {

// ";" lines: customer code, two phones, parent serial. The phones go on the readings and, for every
// reading of the work order with a first phone, into columns 1 and 2 of its row.
EsitoChiave Telefoni(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);
// ";" lines: customer code in field 2, contact details in field 6, into column 5 of the row of the
// first reading with that code.
EsitoChiave Recapiti(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);
// Workbook rows: PDR (A), two values (B, C) into columns 1 and 2 of the first reading with that PDR
// in the fixed work order; an existing row is left as it is.
EsitoChiave Prese(const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace recupero::dettaglio
