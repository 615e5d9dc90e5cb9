#pragma once
// Helpers for tests of real windows under the offscreen platform.

#include <QString>
#include <functional>

class QWidget;

namespace zt {

// Runs `driver` on the next modal window that opens (within five seconds), so that a test can go
// through code that shows a window modally; a window left open after the driver ran is closed
// and fails the test, so nothing blocks.
void whenModal(std::function<void(QWidget *)> driver);
// Saves a picture of the widget as <name>.png into $ZUX_SCREENSHOT_DIR, when that is set.
void screenshot(QWidget *w, const QString &name);

} // namespace zt
