#pragma once
// One water client's tap points (`punti_presa`) and the delivery points that hang on them: loaded for
// the open work order from a workbook of pairs, and their survey answers corrected from a workbook of
// one row per meter, every coded answer decoded through the client's catalogue (or its operations
// for the hygiene items) before anything is written.

#include "import/recovery/Recupero.h"

namespace Fuzioni {
class Avanzamento;
}

namespace recupero::prese {

// Rows from the second: delivery point in Y, tap point in AG; an existing point is left as it is.
EsitoChiave Carica(const QString &lavorazione, const QString &fornitura, const QString &file,
                   Fuzioni::Avanzamento *avanzamento = nullptr);
// Rows from the second: tap point (G), meter serial (H) and the answers (I to X). The first row that
// names no reading or tap point, or an answer that decodes to nothing, stops the run with its message
// and nothing is written.
EsitoChiave Modifica(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace recupero::prese
