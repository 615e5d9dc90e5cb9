#pragma once
// Customer codes for the open work order's readings from a client's workbook of work orders: codes
// for readings imported without one, matched by locality code and PDR (the rows still open on the
// client's side only), and codes by PDR where exactly one reading has it.

#include "import/recovery/Recupero.h"

#include <optional>

namespace Fuzioni {
class Avanzamento;
}

namespace recupero::codici {

// The locality code that the file's name begins with (the digits before its first "_"); false in
// `valido` when the name has a "_" but no digits before it, nothing at all when it has no "_".
std::optional<QString> LocalitaDaNome(const QString &nomeFile, bool &valido);

// A = the new code, C = the client's state of the row, AB = PDR.
EsitoChiave Mancanti(const QString &lavorazione, const QString &localita, const QString &file,
                     Fuzioni::Avanzamento *avanzamento = nullptr);
// A = the new code, G = PDR.
EsitoChiave PerPdr(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace recupero::codici
