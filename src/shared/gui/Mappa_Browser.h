#pragma once
// The map of reading positions opened in the system's browser, and what stood in the way told as
// it is: no connection, no browser that could be started, or a map server that is no web address.

#include <QString>

namespace mappe {

// True when the page was handed to a browser; otherwise the box has said why.
bool ApriNelBrowser(const QString &indirizzo);

} // namespace mappe
