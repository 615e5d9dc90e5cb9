#pragma once
// Importing an outside firm's result file into the work order it answers: every line is checked
// first, then in one branch transaction each released reading (ASS) that a line names by customer
// code becomes read (LET) with the firm's values, and the consumption and check flags of the work
// order's read readings are recomputed. A bad line, or a failed statement, writes nothing.

#include "shared/windows/Esito.h"

#include <QString>

namespace Fuzioni {
class Avanzamento;
}

namespace dumpa {

struct EsitoImportazione : esiti::Esito {
    int righe = 0;   // data lines applied (the header aside)
    int letture = 0; // readings that the lines changed
    // The closing box's text.
    QString Rapporto() const;
};

// `progressivo` is the work order's number, `appaltoId` its contract (for the location codes).
EsitoImportazione ImportaLetture(const QString &progressivo, int appaltoId, const QString &percorso,
                                 Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace dumpa
