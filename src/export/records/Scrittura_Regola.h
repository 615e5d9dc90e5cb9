#pragma once
// The clients whose rule writes a record's lines itself, in place of the run's writing step
// (through the context's `scriviRiga`). Spreadsheet and raw fixed-length outputs keep the run's
// own writing.

#include "export/rules/Regola.h"

namespace esportazione {

// The rule that writes the client's records; empty when the run writes them.
QString RegolaDiScrittura(const QString &chiave, int fileTipoOut);

// Runs the client's writing rule: true when it wrote the record (the run then writes nothing
// more for it), false when the run must write it.
bool ScrittoDallaRegola(ContestoRegola &ctx);

} // namespace esportazione
