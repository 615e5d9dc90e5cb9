#pragma once
// Whether a window fits an office's screen: the window with the frame a window manager puts around
// it, and every caption inside its own control.

#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>

class QColor;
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
// Visible column and row headings of grids count too, each section against its own text.
QStringList DidascalieTagliate(const QWidget *finestra);

// The contrast of two colours by their relative luminance: 1 (the same) to 21 (black on white).
double Contrasto(const QColor &a, const QColor &b);

// The least contrast at which a text reads on what is behind it.
inline constexpr double ContrastoMinimo = 4.5;

// The visible labels, buttons, check boxes, option buttons and group box titles of the window whose
// text does not stand out from what is painted behind it, one line each: the text's colour against
// the colour that covers most of the text's area in a picture of the window. Disabled controls are
// greyed on purpose and are not measured.
QStringList TestiIlleggibili(QWidget *finestra);

// What a user misses on a window without a frame, which has no title bar of the window manager,
// one line each (none for a framed window): its title shown inside it, a drag on its title (or, without one shown, on
// its background) moving the window, a place inside the screen other than its corner (where an unplaced window lands),
// and Escape closing it (or, where the window keeps Escape, a button of its own: "x", "ok", "Esci", "Chiudi",
// "Uscita"). The window is moved back after the drag and is closed at the end. A window that closes on a click is not
// there to be moved.
QStringList SenzaCornice(QWidget *finestra, const QRect &schermo);

// "" when the window carries a title of its own, which the task bar shows: not empty, not the
// program's name (what an untitled window shows), not its opener's title; else what it has.
QString SenzaTitolo(const QWidget *finestra);

} // namespace zt
