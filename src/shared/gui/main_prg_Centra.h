#pragma once
// Placing windows and panels in the middle of the screen or of their window.

class QWidget;

namespace main_prg {

// Moves a window to the middle of its screen; a window larger than the screen gets a negative edge.
void CentraForm(QWidget *form);
// Moves a panel to the middle of the window that holds it.
void CentraFrame(QWidget *frame);

} // namespace main_prg
