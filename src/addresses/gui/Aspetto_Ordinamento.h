#pragma once
// The look of the street-order windows: dark grey window, light grey flat buttons, white boxes,
// light grey heading strips, and the colours of the area states and of the left filter button.

#include <QColor>
#include <QString>

class QWidget;

namespace aspetto_ordinamento {

inline const QColor Fondo(0x29, 0x29, 0x29);
inline const QColor Ordinate(0xE0, 0xFF, 0xE0);
inline const QColor NonOrdinate(0xFF, 0xE0, 0xE0);
inline const QColor ParzOrdinate(0xFF, 0xF0, 0xE0);
inline const QColor FiltroAttivo(0xFF, 0xE6, 0x80);
inline const QColor FiltroSpento(0xDB, 0xE2, 0xE8);

// The back colour of an area's state cell.
QColor ColoreStato(const QString &stato);
// Places a control at a position given in twips (15 to the pixel).
void Posa(QWidget *w, int sinistra, int alto, int larghezza, int altezza);
QString StileFinestra();
// A button's colour, kept in its own style sheet.
void ColoraBottone(QWidget *bottone, const QColor &colore);

} // namespace aspetto_ordinamento
