/*
 * Gives windows a common look: a style sheet, coloured titles, buttons whose text wraps, and
 * read-only grids built from a column list. The widgets made here get a Qt parent, which owns and
 * deletes them.
 */
#include "addresses/gui/Aspetto_Normalizzazione.h"

#include "platform/gui/FlexGrid.h"

#include <QLabel>
#include <QPushButton>

namespace aspetto_normalizzazione {

QString StileFinestra()
{
    // The passo selector enlarges labels whose dynamic property of that name is 1; other labels
    // keep the small font.
    return QStringLiteral(
        "QDialog { background: #D4D0C8; }"
        "QGroupBox { background: #D4D0C8; font-family: Verdana; font-size: 8pt; border: 1px solid #808080; "
        "margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"
        "QPushButton { background: #E0E0E0; border: 1px solid #a0a0a0; font-family: Verdana; font-size: 8pt; }"
        "QPushButton:disabled { color: #808080; }"
        "QLabel { font-family: Verdana; font-size: 8pt; }"
        "QLabel[passo=\"1\"] { font-family: Verdana; font-size: 24pt; font-weight: bold; }"
        "QLineEdit { background: white; font-family: Verdana; font-size: 8.25pt; }");
}

QLabel *Titolo(const QString &testo, const QColor &colore, QWidget *parent)
{
    auto *l = new QLabel(testo, parent);
    l->setStyleSheet("background: rgb(192, 192, 192); color: " + colore.name() +
                     "; font-family: Verdana; font-weight: bold; font-size: 9pt;");
    return l;
}

// QPushButton doesn't wrap its text, so a label laid over it shows the caption. Call it after the
// button has its name, text and size, and again when the text or size changes: the label is found
// by name and reused.
void Acapo(QPushButton *b)
{
    auto *l = b->findChild<QLabel *>(b->objectName() + "_didascalia");
    if (!l) {
        l = new QLabel(b);
        l->setObjectName(b->objectName() + "_didascalia");
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        // Lets clicks through the label to the button.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Hides the button's own caption, which would otherwise show behind the label.
        b->setStyleSheet("QPushButton { color: transparent; }");
    }
    // A 100 by 40 button gets a 92 by 36 label.
    l->setGeometry(b->rect().adjusted(4, 2, -4, -2));
    l->setText(b->text());
}

platform::FlexGrid *Griglia(const char *nome, const QVector<Colonna> &colonne, QWidget *parent)
{
    auto *g = new platform::FlexGrid(parent);
    g->setObjectName(nome);
    QStringList titoli;
    for (const Colonna &c : colonne)
        titoli << "<" + c.titolo;
    // Creates the columns, so it precedes the keys and widths. The bar separates titles, so a
    // title can't contain one.
    g->FormatString(titoli.join('|'));
    for (int c = 0; c < colonne.size(); ++c) {
        g->setColKey(c, colonne[c].chiave);
        g->setColWidth(c, colonne[c].larghezza);
    }
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setRows(1);
    return g;
}

} // namespace aspetto_normalizzazione
