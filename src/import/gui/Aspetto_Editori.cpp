/*
 * Builds the common look of the editor windows: frames, title bars, buttons, labels, grids and the
 * import window's style sheet. Incornicia() sets up a dialog and its title bar through
 * BarraTitolo(), and BottoneChiudi() later adds to that same bar. Buttons get their look from
 * ColoraBottone(), which also records the colour on the button so that ColoreBottone() can give it
 * back. The functions keep no state of their own; created widgets belong to the parent they are
 * given.
 */
#include "import/gui/Aspetto_Editori.h"

#include "platform/gui/FlexGrid.h"

#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace aspetto_editori {

namespace {
// Name of the dynamic property that holds a button's colour; writer and reader must use the same
// one.
const char *ProprietaColore = "coloreBottone";
}

void Sfondo(QWidget *w, const QColor &colore)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colore);
    w->setPalette(p);
    // Without this a child widget would not paint the palette's background and its parent would
    // show through.
    w->setAutoFillBackground(true);
}

// The selectors depend on the class name frm_IN and on the controls' object names, so renaming a
// control loses its rule. Rules with an object name outrank the general ones: btImporta stays
// green under the mouse although the other buttons turn lighter.
QString StileImportazione()
{
    return QStringLiteral(
        "frm_IN { background: rgb(41,41,41); }"
        "QLabel { color: rgb(225,225,225); }"
        "QLabel#Label15 { color: white; font-weight: bold; font-size: 11pt; letter-spacing: 1px; }"
        "QLabel#lDataIn, QLabel#lDataOut { background: rgb(60,60,60); border: 1px solid rgb(90,90,90);"
        " padding: 2px 6px; min-width: 80px; }"
        "QLabel#lSlom { background: rgb(192,255,192); color: black; padding: 4px; }"
        "QLabel#linfo { color: rgb(255,200,120); }"
        "QCheckBox { color: rgb(225,225,225); }"
        "QLineEdit, QComboBox { background: white; color: black; padding: 2px; }"
        "QLineEdit:disabled, QComboBox:disabled { background: rgb(150,150,150); }"
        "QPushButton { background: rgb(70,70,70); color: white; border: 1px solid rgb(110,110,110);"
        " padding: 5px 14px; border-radius: 3px; }"
        "QPushButton:hover { background: rgb(90,90,90); }"
        "QPushButton:disabled { color: rgb(140,140,140); }"
        "QPushButton#btImporta { background: rgb(0,120,60); font-weight: bold; padding: 6px 26px; }"
        "QPushButton#btImporta:disabled { background: rgb(60,90,70); }"
        "QPushButton#btEsci { background: transparent; border: none; font-size: 12pt; padding: 0 8px; }"
        "QProgressBar { background: rgb(60,60,60); border: 1px solid rgb(90,90,90); color: white; height: 14px; }"
        "QProgressBar::chunk { background: rgb(255,128,0); }");
}

// Gives a bare declaration without a selector: pure red becomes "background: rgb(255,0,0);".
QString StileSfondo(const QColor &colore)
{
    return QString("background: rgb(%1,%2,%3);").arg(colore.red()).arg(colore.green()).arg(colore.blue());
}

// Border, pressed and disabled shades derive from the one colour. From a grey of 240, darker(140)
// gives about 171 for the border, darker(115) about 209 when pressed and lighter(105) about 252
// when disabled. The call replaces the button's whole style sheet, including rules set elsewhere.
void ColoraBottone(QPushButton *b, const QColor &colore)
{
    b->setProperty(ProprietaColore, colore);
    const QColor bordo = colore.darker(140);
    b->setStyleSheet(QString("QPushButton { background-color: %1; color: black; border: 1px solid %2; "
                             "border-radius: 2px; padding: 3px 8px; font-family: Verdana; font-size: 8pt; }"
                             "QPushButton:hover { border-color: #202020; }"
                             "QPushButton:pressed { background-color: %3; }"
                             "QPushButton:disabled { color: #8a8a8a; background-color: %4; }")
                         .arg(colore.name(), bordo.name(), colore.darker(115).name(), colore.lighter(105).name()));
}

QColor ColoreBottone(const QPushButton *b)
{
    // A button never coloured through ColoraBottone() has no such property and gives an invalid
    // QColor.
    return b->property(ProprietaColore).value<QColor>();
}

QPushButton *Bottone(const QString &testo, const char *nome, QWidget *parent, const QColor &colore)
{
    auto *b = new QPushButton(testo, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFlat(true);
    // In a dialog push buttons are auto-default, and Enter could press one of them; this turns
    // that off.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    ColoraBottone(b, colore);
    return b;
}

QFrame *BarraTitolo(QWidget *parent, const QString &titolo, QLabel **lTitolo)
{
    auto *barra = new QFrame(parent);
    barra->setObjectName("BarraTitolo");
    Sfondo(barra, Barra);
    auto *riga = new QHBoxLayout(barra);
    riga->setContentsMargins(10, 5, 6, 5);
    riga->setSpacing(8);
    auto *l = new QLabel(titolo, barra);
    l->setObjectName("lTitolo");
    QFont f("Verdana");
    f.setPointSizeF(9.75);
    f.setBold(true);
    l->setFont(f);
    riga->addWidget(l);
    // The title label is handed out only to a caller that asks for it, for instance to change the
    // text later.
    if (lTitolo)
        *lTitolo = l;
    return barra;
}

// Call it once per dialog and before showing it: it installs the dialog's layout, which can be
// done only once, and changing the flags of a visible window hides it.
Cornice Incornicia(QDialog *finestra, const QString &titolo, const QColor &sfondo)
{
    finestra->setWindowTitle(titolo);
    finestra->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Sfondo(finestra, sfondo);
    Cornice c;
    c.principale = new QVBoxLayout(finestra);
    // The one-pixel margin leaves a thin line of the window's background around the content as a
    // border.
    c.principale->setContentsMargins(1, 1, 1, 1);
    c.principale->setSpacing(0);
    c.fascia = BarraTitolo(finestra, titolo, &c.titolo);
    // The cast holds because BarraTitolo() gives its frame a QHBoxLayout; a different layout there
    // would break this line.
    c.barra = static_cast<QHBoxLayout *>(c.fascia->layout());
    c.principale->addWidget(c.fascia);
    return c;
}

QPushButton *BottoneChiudi(const Cornice &c, const char *nome)
{
    // The stretch pushes the button to the right edge. Controls that should stand beside the title
    // must be added before this call.
    c.barra->addStretch();
    QPushButton *b = Bottone("x", nome, c.fascia);
    b->setFixedWidth(28);
    c.barra->addWidget(b);
    return b;
}

QLabel *Etichetta(const QString &testo, QWidget *parent, const QColor &colore, bool grassetto)
{
    auto *l = new QLabel(testo, parent);
    QFont f("Verdana");
    f.setPointSize(8);
    f.setBold(grassetto);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colore);
    l->setPalette(p);
    return l;
}

void StileGriglia(platform::FlexGrid *g)
{
    QFont f("Verdana");
    f.setPointSize(8);
    g->setFont(f);
    g->horizontalHeader()->setFont(f);
    // The row height follows the font, with 6 pixels to spare, and applies as the default to rows
    // added later too.
    g->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
    g->horizontalHeader()->setMinimumSectionSize(20);
    g->setStyleSheet("QTableWidget { background: white; alternate-background-color: #f4f6f8; gridline-color: #d0d0d0; }"
                     "QHeaderView::section { background: #e0e0e0; color: black; border: 0; "
                     "border-right: 1px solid #b4b4b4; border-bottom: 1px solid #b4b4b4; padding: 2px 4px; "
                     "font-weight: bold; }"
                     "QTableWidget::item:selected { background: #3874c8; color: white; }");
}

// Here rowCount() and item() count data rows from 0, without the caption. Cells that have no item
// are skipped, and rows added afterwards need another call.
void AllineaColonna(platform::FlexGrid *g, int col, Qt::Alignment allineamento)
{
    for (int r = 0; r < g->rowCount(); ++r)
        if (QTableWidgetItem *it = g->item(r, col))
            it->setTextAlignment(allineamento | Qt::AlignVCenter);
    if (QTableWidgetItem *h = g->horizontalHeaderItem(col))
        h->setTextAlignment(allineamento | Qt::AlignVCenter);
}

void LarghezzaMinimaIntestazione(platform::FlexGrid *g, int col)
{
    QFont f = g->horizontalHeader()->font();
    // Measured in bold because StileGriglia() draws the captions bold. A caption 60 pixels wide
    // needs a column of 74; a wider column is left alone.
    f.setBold(true);
    const int necessaria = QFontMetrics(f).horizontalAdvance(g->TextMatrix(0, col)) + 14;
    if (g->columnWidth(col) < necessaria)
        g->setColumnWidth(col, necessaria);
}

} // namespace aspetto_editori
