#pragma once
// One client's route files: a preamble before the line that opens the route ("*GIRO") and closing
// lines ("*FINE") around the data lines.

#include "import/prepare/Preelaborazione.h"

namespace importazione {

// Keeps the lines after the first "*GIRO" line, less every "*FINE" line, in a prepared file that
// stands for the delivery in this run. A file without any "*GIRO" line, or one that cannot be read
// or written, answers false after the message: the file is not to be imported. The delivery stays
// as delivered.
bool RipulisciFileKUVO(const QString &cartella, const QString &nomeFile, ConsegnePreparate &preparati);

} // namespace importazione
