#pragma once
// The look shared by the program's message box and pickers: a coloured header band with an icon
// and a bold title (white, or black where white would not read on the band) over a light grey body holding the prompt,
// the window's own controls and a centred row of buttons.

#include <QColor>
#include <QDialog>
#include <QStyle>
#include <initializer_list>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace aspetto {

inline const QColor Arancio(255, 128, 0);
inline const QColor Rosso(255, 0, 0);
inline const QColor Blu(72, 133, 215);
inline const QColor Grigio(224, 224, 224);

// Fills the widget's background with the colour.
void Colora(QWidget *w, const QColor &colore);

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double Contrasto(const QColor &a, const QColor &b);

// White, or black where white would read less well on the ground (the orange band).
QColor TestoSu(const QColor &sfondo);

// A dialog made of two bands: the header `Frame1` with the title `lTitolo`, and the grey body
// `Frame2` with the prompt `lTesto` at its top, then the dialog's own controls (added to `corpo`)
// and a centred row of buttons. The dialog's colour fills the header and shows as an edge of
// `bordo` pixels around the bands.
class DialogoBande : public QDialog {
public:
    DialogoBande(QWidget *parent, Qt::WindowFlags flags, const QColor &colore, int bordo);

    QFrame *Frame1 = nullptr;
    QLabel *lTitolo = nullptr;
    QFrame *Frame2 = nullptr;
    QLabel *lTesto = nullptr;

protected:
    void Colore(const QColor &colore);
    // Fits the window to its texts: where its width is capped, the height grows so that every line
    // of the wrapped text shows.
    void Adatta();
    void RigaBottoni(std::initializer_list<QPushButton *> bottoni);
    QVBoxLayout *corpo = nullptr;
};

// An icon label in the header, hidden; all icons stand at one spot before the title.
QLabel *AggiungiImmagine(QFrame *fascia, QStyle::StandardPixmap icona, const char *nome);
// The grey body band of a window without a header.
QFrame *Corpo(QWidget *parent);
// A button sized as the program's buttons.
QPushButton *Bottone(const QString &testo, const char *nome, QWidget *parent);
// A font for lists whose padded codes must line up.
QFont CarattereFisso();
// The start-up window: white with a thin grey edge, the program's name large in navy, and its
// progress lamps (grey, blue once lit).
QString StileAvvio();
QString StileTitoloAvvio();
QString StileLampada(bool accesa);
// A text in a colour of the style sheets (a name such as "red", or "rgb(r,g,b)").
QString StileTesto(const QString &colore);
// The title a window without a frame shows in itself, having no title bar: its window title, bold,
// in a colour of the style sheets, on `dove` (the window when null); a drag on it moves the window.
QLabel *TitoloSenzaCornice(QWidget *finestra, const QString &colore, QWidget *dove = nullptr);
// Shows a busy window: centred, above every other window, without taking the focus.
void MostraSopraSenzaFuoco(QWidget *w);

} // namespace aspetto
