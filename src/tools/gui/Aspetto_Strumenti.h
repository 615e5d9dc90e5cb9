#pragma once
// The look of the special-functions console: its dark ground, the grey command buttons and the
// marking colours that tie a button to the parameters it reads.

#include <QColor>
#include <QString>

class QWidget;

namespace aspetto_strumenti {

inline const QColor Fondo(57, 57, 57);
inline const QColor Bottone(224, 224, 224);
inline const QColor Azzurro(156, 213, 250);     // the dates
inline const QColor RossoChiaro(255, 128, 128); // the client
inline const QColor VerdeChiaro(128, 255, 128); // load, reader, locality, not-OK, town

// A square of the marking colour, placed on `genitore` at (x, y) pixels.
QWidget *Marcatore(QWidget *genitore, const QColor &colore, int x, int y, int larghezza, int altezza);
// The style of the console's body (objectName "CorpoConsole"): the dark ground, the command buttons
// and the parameter frames' texts on it. Set on the body, not on the window, it stays off the
// windows the console opens.
QString StileConsole();

} // namespace aspetto_strumenti
