#pragma once
// A grid saved as text: the cells of a row joined by a separator, one line per row ending in CR LF,
// in the code page of the clients' text files. An earlier file of the same name is replaced.

#include "export/grids/Griglia_Xls.h"

#include <QString>

namespace esportazione {

// Throws ErroreReport when the file cannot be written.
void SalvaTestoGriglia(const GrigliaXls &g, const QString &percorso, const QString &separatore);

} // namespace esportazione
