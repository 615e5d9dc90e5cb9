#pragma once
// The look of the normalisation window: grey frames, bold Verdana headings on light grey in the
// colour of their list, and the grids built from their columns.

#include <QColor>
#include <QString>
#include <QVector>

class QLabel;
class QPushButton;
class QWidget;
namespace platform {
class FlexGrid;
}

namespace aspetto_normalizzazione {

inline const QColor NonRiconosciute(64, 0, 0);
inline const QColor Normalizzate(0, 0, 64);
inline const QColor Figlie(39, 58, 87);

// A grid column: its key, header and width in twips.
struct Colonna {
    QString chiave, titolo;
    int larghezza;
};

QString StileFinestra();
// A list's heading.
QLabel *Titolo(const QString &testo, const QColor &colore, QWidget *parent);
// The button's caption wraps over several lines; the button keeps it as its text.
void Acapo(QPushButton *b);
// A read-only grid with its header row only.
platform::FlexGrid *Griglia(const char *nome, const QVector<Colonna> &colonne, QWidget *parent);

} // namespace aspetto_normalizzazione
