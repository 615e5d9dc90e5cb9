#pragma once
// The look of the street-order windows: dark grey window, light grey flat buttons, white boxes,
// light grey heading strips, and the colours of the area states and of the left filter button.

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace aspetto_ordinamento {

// The standard boxes are titled with the program.
inline const QString TitoloProgramma = QStringLiteral("Zux 4");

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
// The house-number dialog: light yellow.
QString StileCivici();
// The manual order window: blue, dark red marks, Courier New boxes.
QString StileManuale();
// A flat button named as in the code.
QPushButton *Bottone(const QString &testo, const char *nome, QWidget *parent);
// A caption too long for its button wraps over several lines, as the narrow buttons need.
void DidascaliaAcapo(QPushButton *b);
// A light grey heading strip.
QLabel *Striscia(const QString &testo, const char *nome, QWidget *parent);
// A button's colour, kept in its own style sheet.
void ColoraBottone(QWidget *bottone, const QColor &colore);

} // namespace aspetto_ordinamento
