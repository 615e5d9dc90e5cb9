#pragma once
// The export's failures in the program's words: what a failed file operation or statement means for
// the operator (the disk full in a folder, another workstation on the same readings, the database
// server out of reach), with the system's own text kept after it for the assistance.

#include <QString>

namespace esportazione {

// A failed file operation, naming the folder. `codice` is the system's error code when known (0
// otherwise), `testo` the system's text.
QString DescriviErroreFile(int codice, const QString &testo, const QString &cartella);

// A failed statement from its "[code] text" (MySql::UltimoErrore).
QString DescriviErroreDatabase(const QString &errore);

} // namespace esportazione
