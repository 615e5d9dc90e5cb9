#pragma once
// Hands an address to the system's browser and a file to the program the desktop opens it with.

#include <QString>

namespace platform {

// Only http and https addresses; false when the address is not one or the desktop refused it.
bool openInBrowser(const QString &url);
// False when the file does not exist or the desktop refused it.
bool openFile(const QString &path);

} // namespace platform
