#pragma once
// The imported files of a work order as the export window lists them.

#include "export/Esportazione.h"

#include <vector>

namespace esportazione {

// The files of the work order (its number), in id order, with their LET and SPE counts; false
// after a failed statement (logged).
bool CaricaFileLavorazione(qint64 lavorazione, std::vector<FileDaSpedire> &file);

} // namespace esportazione
