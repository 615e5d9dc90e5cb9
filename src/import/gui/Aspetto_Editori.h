#pragma once
// The look of the configuration windows of layouts and contracts: borderless dark windows with a light
// title bar, flat light-grey buttons and a few signal colours.

#include <QColor>
#include <QString>

class QDialog;
class QFrame;
class QHBoxLayout;
class QVBoxLayout;
namespace platform {
class FlexGrid;
}
class QLabel;
class QPushButton;
class QWidget;

namespace aspetto_editori {

inline const QColor Scuro(41, 41, 41);
inline const QColor GrigioScuro(64, 64, 64);
inline const QColor Pannello(137, 137, 137);
inline const QColor GrigioTracciati(153, 153, 153);
inline const QColor Barra(224, 224, 224);
inline const QColor Chiaro(240, 240, 240);
inline const QColor Azzurro(156, 213, 250);
inline const QColor Rosso(255, 0, 0);
inline const QColor Navy(0, 0, 128);

// Fills the widget's background with the colour.
void Sfondo(QWidget *w, const QColor &colore);
// A flat button of the given colour, named as its control.
QPushButton *Bottone(const QString &testo, const char *nome, QWidget *parent, const QColor &colore = Chiaro);
// Changes a button's colour.
void ColoraBottone(QPushButton *b, const QColor &colore);
QColor ColoreBottone(const QPushButton *b);
// The light title bar with its bold title (Verdana 9.75); the caller adds its controls to the bar's
// layout.
QFrame *BarraTitolo(QWidget *parent, const QString &titolo, QLabel **lTitolo = nullptr);
// A borderless window on its background with the title bar on top: `principale` takes the body,
// `barra` the title bar's controls after the title.
struct Cornice {
    QVBoxLayout *principale = nullptr;
    QHBoxLayout *barra = nullptr;
    QFrame *fascia = nullptr;
    QLabel *titolo = nullptr;
};
Cornice Incornicia(QDialog *finestra, const QString &titolo, const QColor &sfondo);
// The close button "x" at the right end of the title bar.
QPushButton *BottoneChiudi(const Cornice &c, const char *nome = "btEsci");

// The dark look of the import window: light texts, white fields, dark buttons with a green
// "Importa", an orange progress bar.
QString StileImportazione();
// The background of a button that signals a state by its colour alone.
QString StileSfondo(const QColor &colore);

// A label in white (on the dark background) or in the given colour.
QLabel *Etichetta(const QString &testo, QWidget *parent, const QColor &colore = Qt::white, bool grassetto = false);

// The look of the windows' grids: white cells, compact rows, a light header in Verdana 8.
void StileGriglia(platform::FlexGrid *g);
// Aligns the cells of a column (data rows) and its caption.
void AllineaColonna(platform::FlexGrid *g, int col, Qt::Alignment allineamento);
// Widens a column to its caption when the caption does not fit.
void LarghezzaMinimaIntestazione(platform::FlexGrid *g, int col);

} // namespace aspetto_editori
