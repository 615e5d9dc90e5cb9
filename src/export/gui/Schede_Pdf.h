#pragma once
// The job sheets painted into PDF files: an A4 portrait page at 1440 dots per inch, so that one
// dot is one twip of the sheets' layouts.

#include "export/Schede_Documento.h"

namespace esportazione::schede {

// Paints `doc` into `percorso`, replacing the file only once the whole PDF is written. A picture
// that cannot be read is left out (and logged); the rest of the sheet still comes out.
bool ScriviPdf(const Documento &doc, const QString &percorso, QString &errore);

} // namespace esportazione::schede
