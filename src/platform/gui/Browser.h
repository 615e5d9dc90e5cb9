#pragma once
// Hands an address to the system's browser and a file to the program the desktop opens it with.

#include <QString>

namespace platform {

enum class BrowserResult { Opened, NotAWebAddress, NoBrowser };
// Only http and https addresses; NoBrowser when the desktop could start no program for it.
BrowserResult openWebPage(const QString &url);
// True when the page was handed to a browser.
bool openInBrowser(const QString &url);
// False when the file does not exist or the desktop refused it.
bool openFile(const QString &path);

} // namespace platform
