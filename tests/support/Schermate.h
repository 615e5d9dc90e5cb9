#pragma once
// Screenshots of windows under test, for a person to look at: saved only when ZUX_GRAB_DIR names a
// folder, so ordinary runs leave nothing behind.

#include <QString>

class QWidget;

namespace zt {

// Grabs the window into ZUX_GRAB_DIR/<name>.png; false when not asked for or not saved.
bool salvaSchermata(QWidget *window, const QString &name);
// On a real display (not offscreen), the whole screen with the window manager's frames into
// ZUX_GRAB_DIR/<name>_schermo.png; false when not asked for, offscreen or not saved.
bool salvaSchermo(const QString &name);

} // namespace zt
