/*
 * Builds the style sheets of the street-order windows and the small widgets that their selectors
 * match. The sheets find widgets by class, object name or dynamic property, so Bottone and
 * Striscia set the name or property as they create the widget. A button is named and placed first,
 * with Posa for example, and only then given its wrapped caption by DidascaliaAcapo, which copies
 * the size it has at that moment. Nothing is kept between calls, and a created widget belongs to
 * the parent passed in.
 */
#include "addresses/gui/Aspetto_Ordinamento.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace aspetto_ordinamento {

QColor ColoreStato(const QString &stato)
{
    if (stato == QLatin1String("ORDINATE"))
        return Ordinate;
    if (stato == QLatin1String("NON ORDINATE"))
        return NonOrdinate;
    // Any other text ends here, an empty one or one in another case included.
    return ParzOrdinate;
}

void Posa(QWidget *w, int sinistra, int alto, int larghezza, int altezza)
{
    // Each value loses its own remainder: left 100 and width 100 both become 6, so the right edge
    // falls at pixel 12, although 200 / 15 gives 13.
    w->setGeometry(sinistra / 15, alto / 15, larghezza / 15, altezza / 15);
}

QString StileFinestra()
{
    return QStringLiteral(
        "QDialog { background: #292929; }"
        "QPushButton { background: #E0E0E0; border: 1px solid #a0a0a0; font-family: Verdana; font-size: 8pt; }"
        "QPushButton:disabled { color: #808080; }"
        "QFrame#Frame2 { background: #E0E0E0; }"
        "QFrame#Frame2 QPushButton { background: #F0F0F0; }"
        "QLabel#Label15_0 { font-family: Verdana; font-size: 9.75pt; font-weight: bold; color: #202020; }"
        "QLabel[striscia=\"1\"] { background: #E0E0E0; color: #404040; font-family: Verdana; font-size: 9pt; "
        "font-weight: bold; }"
        "QLineEdit { background: white; border: none; font-family: Verdana; font-size: 8.25pt; }");
}

QString StileCivici()
{
    return QStringLiteral("QDialog { background: #FFFFC0; }"
                          "QGroupBox { font-family: Verdana; font-size: 8pt; }"
                          "QRadioButton, QLabel { font-family: Verdana; font-size: 8pt; }");
}

QPushButton *Bottone(const QString &testo, const char *nome, QWidget *parent)
{
    auto *b = new QPushButton(testo, parent);
    b->setObjectName(nome);
    b->setFlat(true);
    // Most styles leave a flat button's background unpainted; this has it filled.
    b->setAutoFillBackground(true);
    return b;
}

// A caption too long for its button wraps over several lines, as the narrow buttons need.
void DidascaliaAcapo(QPushButton *b)
{
    auto *l = new QLabel(b->text(), b);
    l->setObjectName(b->objectName() + "_didascalia");
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    // The label lies over the button, so clicks must pass through it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The size is taken once; a button resized later keeps the old caption area.
    l->setGeometry(b->rect().adjusted(1, 2, -1, -2));
    // Must come before the text is cleared, or the button would have no accessible name.
    b->setAccessibleName(b->text());
    b->setText({});
}

QLabel *Striscia(const QString &testo, const char *nome, QWidget *parent)
{
    auto *l = new QLabel(testo, parent);
    l->setObjectName(nome);
    l->setProperty("striscia", "1");
    return l;
}

QString StileManuale()
{
    return QStringLiteral(
        "QDialog { background: rgb(46, 104, 209); }"
        "QLabel, QRadioButton { color: rgb(235, 242, 248); font-family: Verdana; font-size: 8.25pt; }"
        "QLabel#Label6 { background: rgb(205, 219, 228); color: black; }"
        "QRadioButton { color: white; }"
        "QPushButton { background: #E0E0E0; border: 1px solid #a0a0a0; font-family: Verdana; font-size: 8pt; }"
        "QTableWidget { font-family: Verdana; font-size: 6.75pt; background: rgb(201, 222, 245); }"
        "QTableWidget::item { background: white; }"
        "QTableWidget::item:selected { background: rgb(128, 0, 0); color: white; }"
        "QHeaderView::section { background: rgb(205, 219, 228); font-family: Verdana; font-size: 6.75pt; }"
        "QLineEdit[courier=\"1\"], QListWidget[courier=\"1\"] { font-family: 'Courier New'; font-weight: bold; }"
        "QListWidget#listaespansa { font-family: 'Courier New'; background: rgb(46, 104, 209); color: rgb(224, 224, "
        "224); }");
}

void ColoraBottone(QWidget *bottone, const QColor &colore)
{
    // This replaces the button's whole own sheet. With no selector the colour also reaches child
    // widgets, such as a wrapped caption.
    bottone->setStyleSheet(QStringLiteral("background: %1;").arg(colore.name()));
}

} // namespace aspetto_ordinamento
