#pragma once
// Printed sheets painted into PDF files: an A4 portrait page at 1440 dots per inch, so that one
// dot is one twip of the sheets' layouts.

#include "platform/Outcome.h"
#include "shared/print/Stampa_Documento.h"

namespace stampa {

// Paints `doc` into `percorso`, replacing the file only once the whole PDF is written. A picture
// that cannot be read is left out (and logged); the rest of the sheet still comes out.
platform::Outcome ScriviPdf(const Documento &doc, const QString &percorso, QString &errore);

} // namespace stampa
