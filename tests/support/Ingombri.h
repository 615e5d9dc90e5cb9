#pragma once
// Whether a window fits an office's screen: the window with the frame a window manager puts around
// it, and every caption inside its own control.

#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace zt {

// The frame of a usual window manager: a title bar and thin borders.
inline constexpr QMargins CorniceTipica{4, 30, 4, 4};

// "" when the window in its frame (none for a frameless one) is no larger than `schermo` and the
// window lies on it; else what it takes. Where the frame goes the window manager decides.
QString FuoriDalloSchermo(const QWidget *finestra, const QRect &schermo);

// The visible labels, buttons, check boxes, option buttons, group boxes and closed combo boxes of
// the window whose caption does not show whole in what the control has for it, one line each. A
// label that wraps is measured across its lines; one that shows "…" with its text as a tool tip
// counts as whole.
QStringList DidascalieTagliate(const QWidget *finestra);

} // namespace zt
