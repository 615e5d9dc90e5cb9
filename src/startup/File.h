#pragma once
// File tests of the start-up, used all over the program.

#include <QString>

namespace File {

// True when the path (which may hold * and ? in its last part) matches an existing file, not a folder.
bool EsisteFile(const QString &percorso);
// True when a folder or a file of that path exists.
bool EsisteCartella(const QString &percorso);

} // namespace File
