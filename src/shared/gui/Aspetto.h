#pragma once
// The look shared by the program's message box and pickers: a coloured header band with an icon
// and a white bold title over a light grey body.

#include <QColor>
#include <QStyle>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace Aspetto {

inline const QColor Arancio(255, 128, 0);
inline const QColor Rosso(255, 0, 0);
inline const QColor Blu(72, 133, 215);
inline const QColor Grigio(224, 224, 224);

// Fills the widget's background with the colour.
void Colora(QWidget *w, const QColor &colore);
// The header band (objectName "Frame1") with the title label `lTitolo`; the images are placed
// by AggiungiImmagine at one spot before the title.
QFrame *Fascia(QWidget *parent, QLabel *&lTitolo);
// An icon label in the band, hidden; named as the image control.
QLabel *AggiungiImmagine(QFrame *fascia, QStyle::StandardPixmap icona, const char *nome);
// The grey body band (objectName "Frame2").
QFrame *Corpo(QWidget *parent);
// A button of the body, sized as the program's buttons.
QPushButton *Bottone(const QString &testo, const char *nome, QWidget *parent);
// A font for lists whose padded codes must line up.
QFont CarattereFisso();

} // namespace Aspetto

namespace Aspetto {
// Shows a busy window: centred, above every other window, without taking the focus.
void MostraSopraSenzaFuoco(QWidget *w);
} // namespace Aspetto
