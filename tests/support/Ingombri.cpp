/*
 * Inspects a window as it is shown: captions cut short, text too close in colour to its
 * background, the title, the place on the screen and the manners of a window without a frame. For
 * captions, the control or its style says where the text goes, Scoperto cuts that area to what the
 * parents let show, and the size the text needs is set against it; Riga words the finding.
 * TestiIlleggibili uses the same areas on a picture of the window. An empty result means nothing
 * was found. SenzaCornice drags the window and sends it Escape, so it may leave it closed: checks
 * that need it visible come before.
 */
#include "support/Ingombri.h"

#include "shared/gui/Aspetto.h"

#include "tools/gui/BottoneComando.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// The part of `r` (in the coordinates of `w`) that the widget's parents up to its window let show.
QRect Scoperto(const QWidget *w, const QRect &r)
{
    // The cutting is done in the window's coordinates, one parent at a time. A label 50 px wide at
    // x 90 of a parent 100 px wide keeps 10 px. Widgets lying over it are not considered.
    const QWidget *finestra = w->window();
    QRect nellaFinestra(w->mapTo(finestra, r.topLeft()), r.size());
    for (const QWidget *p = w; p != finestra; p = p->parentWidget()) {
        const QWidget *genitore = p->parentWidget();
        const QPoint origine = genitore == finestra ? QPoint() : genitore->mapTo(finestra, QPoint());
        nellaFinestra &= QRect(origine, genitore->size());
    }
    nellaFinestra &= finestra->rect();
    if (nellaFinestra.isEmpty())
        return {};
    // Back to the widget's own coordinates, which the callers measure in.
    return QRect(w->mapFrom(finestra, nellaFinestra.topLeft()), nellaFinestra.size());
}

QString Riga(const QWidget *w, const QString &testo, const QSize &serve, const QRect &ha)
{
    return QString("%1 (%2) \"%3\": needs %4x%5 px, shows %6x%7 px")
        .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), testo)
        .arg(serve.width())
        .arg(serve.height())
        .arg(ha.width())
        .arg(ha.height());
}

// `serve` does not fit `ha`; the height counts only where the caption has more than one line.
bool NonCi_Sta(const QSize &serve, const QRect &ha, bool piuRighe)
{
    // For a single line, 80x17 px needed in 80x16 is no finding; with `piuRighe` it is one, since
    // a whole line of text may be missing.
    return serve.width() > ha.width() || (piuRighe && serve.height() > ha.height());
}

QString Etichetta(const QLabel *l)
{
    const QString testo = l->text();
    // A label whose tooltip repeats its text is left out, for the whole of it can be read there.
    if (testo.isEmpty() || !l->pixmap().isNull() || l->toolTip() == testo)
        return {};
    const QFontMetrics fm(l->fontMetrics());
    QRect spazio = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    // The indent as QLabel works it out: a negative one means half the width of an "x" when the
    // label has a frame, and none otherwise.
    const int rientro = l->indent() >= 0 ? l->indent() : (l->frameWidth() > 0 ? fm.horizontalAdvance('x') / 2 : 0);
    if (l->alignment() & Qt::AlignLeft)
        spazio.setLeft(spazio.left() + rientro);
    else if (l->alignment() & Qt::AlignRight)
        spazio.setRight(spazio.right() - rientro);
    spazio = Scoperto(l, spazio);
    if (spazio.isEmpty())
        return {}; // wholly covered by the edge of what holds it: it shows nothing
    QSize serve;
    // The same choice QLabel makes between plain and rich text, so that tags are not measured as
    // if they were drawn.
    const bool ricco =
        l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(testo));
    if (ricco) {
        QTextDocument d;
        d.setDefaultFont(l->font());
        // A QTextDocument has a margin of its own by default, which would be counted as space the
        // text needs.
        d.setDocumentMargin(0);
        d.setHtml(testo);
        // The width must be set before the sizes are read: the text then wraps as in the label,
        // and the ideal width exceeds it only where something cannot be broken.
        if (l->wordWrap())
            d.setTextWidth(spazio.width());
        serve = QSize(int(std::ceil(d.idealWidth())), int(std::ceil(d.size().height())));
        return NonCi_Sta(serve, spazio, true) ? Riga(l, testo, serve, spazio) : QString();
    }
    // QLabel takes "&" as a mnemonic mark only when it has a buddy. Without one the "&" is drawn,
    // and its width has to count.
    const int mnemonico = l->buddy() ? int(Qt::TextShowMnemonic) : 0;
    if (l->wordWrap()) {
        // The box is as wide as the label shows and practically without end downwards (1 << 20
        // px), so the result tells the height the wrapped text needs, or a greater width when one
        // word is too long.
        serve = fm.boundingRect(QRect(0, 0, std::max(1, spazio.width()), 1 << 20),
                                mnemonico | Qt::TextWordWrap | int(l->alignment() & Qt::AlignHorizontal_Mask), testo)
                    .size();
        return NonCi_Sta(serve, spazio, true) ? Riga(l, testo, serve, spazio) : QString();
    }
    // heightForWidth() covers the whole label, so what surrounds the contents is taken off: with
    // 50 px asked, a label 40 px high and contents of 36, the text needs 46.
    if (l->hasHeightForWidth()) {
        // A label of its own that breaks its text where a line ends: only its height can fall short.
        serve = QSize(spazio.width(), l->heightForWidth(l->width()) - l->height() + l->contentsRect().height());
        return NonCi_Sta(serve, spazio, true) ? Riga(l, testo, serve, spazio) : QString();
    }
    serve = fm.boundingRect(QRect(), mnemonico, testo).size();
    return NonCi_Sta(serve, spazio, testo.contains('\n')) ? Riga(l, testo, serve, spazio) : QString();
}

// The style lays out a button from these options, and the button's own method that fills them is
// protected, so they are built here. The features matter because a style may reserve room for a
// default frame or a menu arrow.
QStyleOptionButton OpzioniBottone(const QAbstractButton *b)
{
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    o.icon = b->icon();
    o.iconSize = b->iconSize();
    if (const auto *p = qobject_cast<const QPushButton *>(b)) {
        if (p->isDefault())
            o.features |= QStyleOptionButton::DefaultButton;
        if (p->autoDefault())
            o.features |= QStyleOptionButton::AutoDefaultButton;
        if (p->isFlat())
            o.features |= QStyleOptionButton::Flat;
        if (p->menu())
            o.features |= QStyleOptionButton::HasMenu;
    }
    return o;
}

// A label laid inside the button shows its caption (wrapped): the label is measured instead.
bool DidascaliaInEtichetta(const QAbstractButton *b)
{
    // Only direct children that are visible and bear exactly the button's text count; any other
    // label inside leaves the button to be measured by itself.
    for (const QLabel *l : b->findChildren<const QLabel *>(Qt::FindDirectChildrenOnly))
        if (l->isVisible() && l->text() == b->text())
            return true;
    return false;
}

// Where the button draws its caption, in its own coordinates.
QRect SpazioDidascalia(const QAbstractButton *b)
{
    if (const auto *c = dynamic_cast<const BottoneComando *>(b))
        return c->areaDidascalia();
    const QStyleOptionButton o = OpzioniBottone(b);
    QRect spazio;
    if (qobject_cast<const QCheckBox *>(b))
        spazio = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, b);
    else if (qobject_cast<const QRadioButton *>(b))
        spazio = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, b);
    else if (qobject_cast<const QPushButton *>(b))
        spazio = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
    else
        spazio = b->contentsRect().adjusted(3, 3, -3, -3);
    // The icon and a gap of 4 px come off the left: with an icon 16 px wide the caption starts 20
    // px further right.
    if (!b->icon().isNull() && qobject_cast<const QPushButton *>(b))
        spazio.setLeft(spazio.left() + b->iconSize().width() + 4);
    return spazio;
}

QString Bottone(const QAbstractButton *b)
{
    const QString testo = b->text();
    if (testo.isEmpty() || DidascaliaInEtichetta(b))
        return {};
    QRect spazio = SpazioDidascalia(b);
    // A button wholly outside what its parents show is no finding. One that shows in part, but
    // with its caption covered, goes on and is reported as showing 0x0 px.
    if (!Scoperto(b, b->rect()).isValid())
        return {};
    if (dynamic_cast<const BottoneComando *>(b)) {
        spazio = Scoperto(b, spazio);
        // This kind of button is measured with its caption wrapped to the width that shows, so
        // here the height counts as well.
        const QSize serve = b->fontMetrics()
                                .boundingRect(QRect(0, 0, std::max(1, spazio.width()), 1 << 20),
                                              Qt::AlignCenter | Qt::TextWordWrap, testo)
                                .size();
        return NonCi_Sta(serve, spazio, true) ? Riga(b, testo, serve, spazio) : QString();
    }
    spazio = Scoperto(b, spazio);
    // The caption is measured on the lines it has, without wrapping, and the "&" of a mnemonic
    // takes no width.
    const QSize serve = b->fontMetrics().boundingRect(QRect(), Qt::TextShowMnemonic, testo).size();
    return NonCi_Sta(serve, spazio, testo.contains('\n')) ? Riga(b, testo, serve, spazio) : QString();
}

// Filled for the style as for the buttons. The check box is among the parts when the group has
// one, since the title's place may depend on it.
QStyleOptionGroupBox OpzioniGruppo(const QGroupBox *g)
{
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.lineWidth = 1;
    o.textAlignment = g->alignment();
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        o.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat())
        o.features |= QStyleOptionFrame::Flat;
    return o;
}

QString Gruppo(const QGroupBox *g)
{
    if (g->title().isEmpty())
        return {};
    const QStyleOptionGroupBox o = OpzioniGruppo(g);
    const QRect titolo = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
    const QRect spazio = Scoperto(g, titolo);
    // No text is measured here: the title's area as the style gives it is set against the part
    // that shows. A title 120 px wide with 90 showing is reported, one wholly covered is not.
    return spazio.isValid() && spazio.width() < titolo.width() ? Riga(g, g->title(), titolo.size(), spazio) : QString();
}

// A closed combo box shows the entry chosen: every entry must fit.
QString Tendina(const QComboBox *c)
{
    if (c->isEditable() || c->count() == 0)
        return {};
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = false;
    o.frame = c->hasFrame();
    o.iconSize = c->iconSize();
    o.subControls = QStyle::SC_All;
    // The edit field is the part left for the text once the style has placed the frame and the
    // arrow.
    QRect spazio = Scoperto(c, c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c));
    if (spazio.isEmpty())
        return {};
    QString larga;
    int serve = 0;
    for (int i = 0; i < c->count(); ++i) {
        // An entry with an icon needs the icon's width and 4 px more. Only the widest entry is
        // reported: with entries of 40, 75 and 60 px in a field of 70, the finding names the
        // second.
        const int w = c->fontMetrics().horizontalAdvance(c->itemText(i)) +
                      (c->itemIcon(i).isNull() ? 0 : c->iconSize().width() + 4);
        if (w > serve) {
            serve = w;
            larga = c->itemText(i);
        }
    }
    return serve > spazio.width() ? Riga(c, larga, QSize(serve, c->fontMetrics().height()), spazio) : QString();
}

// A grid without column headings is a form laid out in cells: each cell's text must show whole.
QStringList Celle(const QTableView *t)
{
    QStringList tagliate;
    if (!t->horizontalHeader()->isHidden() || !t->model())
        return tagliate;
    // The item's text is drawn inside a margin on both sides, the style's focus margin and one
    // pixel: a focus margin of 2 gives 2 * (2 + 1) = 6 px in all.
    const int margine = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
    const QRect vista = t->viewport()->rect();
    const QAbstractItemModel *m = t->model();
    for (int r = 0; r < m->rowCount(t->rootIndex()); ++r) {
        if (t->isRowHidden(r))
            continue;
        for (int c = 0; c < m->columnCount(t->rootIndex()); ++c) {
            const QModelIndex i = m->index(r, c, t->rootIndex());
            const QString testo = i.data(Qt::DisplayRole).toString();
            const QRect cella = t->visualRect(i);
            // A cell whose centre is outside the viewport counts as scrolled away, not as cut. One
            // with its centre in view is judged by the part that shows.
            if (t->isColumnHidden(c) || testo.isEmpty() || !vista.contains(cella.center()))
                continue;
            // A cell may have a font of its own from the model, bold for instance, and must be
            // measured with that one.
            const QVariant carattere = i.data(Qt::FontRole);
            const QFontMetrics fm(carattere.isValid() ? carattere.value<QFont>() : t->font());
            const int serve = fm.horizontalAdvance(testo);
            // Both margins are taken off the right side, which is enough because only the width is
            // compared.
            const QRect ha = (cella & vista).adjusted(0, 0, -margine, 0);
            if (serve > ha.width())
                tagliate << Riga(t, QString("%1,%2 %3").arg(r).arg(c).arg(testo), QSize(serve, fm.height()), ha);
        }
    }
    return tagliate;
}

// A shown heading is measured section by section: each section must be as wide as the style asks
// for its caption (with the style sheet's font and padding of the sections, if any, and room for the
// sort arrow only where it shows).
QStringList Intestazioni(const QHeaderView *h)
{
    QStringList tagliate;
    const QAbstractItemModel *m = h->model();
    if (!m)
        return tagliate;
    const bool orizzontale = h->orientation() == Qt::Horizontal;
    for (int i = 0; i < h->count(); ++i) {
        const QString testo = m->headerData(i, h->orientation(), Qt::DisplayRole).toString();
        // As with labels, a section whose tooltip repeats its caption can be read in full there
        // and is passed over.
        if (h->isSectionHidden(i) || h->sectionSize(i) <= 0 || testo.isEmpty() ||
            m->headerData(i, h->orientation(), Qt::ToolTipRole).toString() == testo)
            continue;
        QStyleOptionHeader o;
        o.initFrom(h);
        o.orientation = h->orientation();
        o.section = i;
        o.text = testo;
        const QVariant carattere = m->headerData(i, h->orientation(), Qt::FontRole);
        if (carattere.isValid())
            o.fontMetrics = QFontMetrics(carattere.value<QFont>());
        // Ascending order goes with SortDown, as QHeaderView itself pairs them.
        if (h->isSortIndicatorShown() && h->sortIndicatorSection() == i)
            o.sortIndicator = h->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                            : QStyleOptionHeader::SortUp;
        const QSize serve = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &o, QSize(), h);
        const QSize ha = orizzontale ? QSize(h->sectionSize(i), h->height()) : QSize(h->width(), h->sectionSize(i));
        // Only the size along the heading is judged, the width of a column or the height of a row;
        // the other one is there for the report. The finding bears the name of the widget that
        // holds the heading, usually the table.
        if ((orizzontale ? serve.width() : serve.height()) > h->sectionSize(i))
            tagliate << Riga(h->parentWidget() ? h->parentWidget() : h, QString("heading %1 %2").arg(i).arg(testo),
                             serve, QRect(QPoint(), ha));
    }
    return tagliate;
}

// The colour that covers most of `r` in the picture: what is behind a text, whose strokes are thin.
QColor Prevalente(const QImage &immagine, const QRect &r)
{
    QHash<QRgb, int> conta;
    QRgb prevale = 0;
    int volte = 0;
    // Kept within the picture, since the scan lines are read without further checks. An area
    // wholly outside counts no pixel and gives black.
    const QRect area = r & immagine.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // The cast holds for pictures of 32 bits a pixel, so the caller must convert to such a
        // format first.
        const auto *riga = reinterpret_cast<const QRgb *>(immagine.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if (const int n = ++conta[riga[x]]; n > volte) {
                // The colour changes only when a count passes the highest so far, so of two that
                // end equal, the one that got there first stays.
                volte = n;
                prevale = riga[x];
            }
    }
    return QColor::fromRgb(prevale);
}

// What a control shows, as the contrast check needs it. An empty text means nothing to check,
// whatever the other fields hold.
struct TestoMostrato {
    QString testo;
    QRect area; // in the widget's coordinates
    // One colour for a plain text, one or more for a rich text; each is compared with the
    // background by itself.
    QList<QColor> colori;
};

// The colours a rich text is drawn in: its spans' own, else the link colour for a link and the
// label's for the rest.
QList<QColor> ColoriRicchi(const QLabel *l)
{
    QTextDocument d;
    d.setHtml(l->text());
    QList<QColor> colori;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f) {
            const QTextCharFormat formato = f.fragment().charFormat();
            // Blanks draw no strokes, so their colour cannot be hard to read.
            if (f.fragment().text().trimmed().isEmpty())
                continue;
            const QColor c = formato.foreground().style() != Qt::NoBrush ? formato.foreground().color()
                             : formato.isAnchor() ? l->palette().color(QPalette::Active, QPalette::Link)
                                                  : l->palette().color(QPalette::Active, l->foregroundRole());
            // A colour used by several spans is listed once, and so gives one finding at most.
            if (!colori.contains(c))
                colori << c;
        }
    return colori;
}

// Where a control draws its text and in what colour; no text: nothing to read.
TestoMostrato Testo(const QWidget *w)
{
    // The active group is named outright, so the result does not depend on whether the window has
    // the focus during the test.
    const QColor primoPiano = w->palette().color(QPalette::Active, w->foregroundRole());
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        if (!l->pixmap().isNull())
            return {};
        const bool ricco =
            l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        return {l->text(), l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin()),
                ricco ? ColoriRicchi(l) : QList<QColor>{primoPiano}};
    }
    if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        if (DidascaliaInEtichetta(b))
            return {}; // the label inside shows the caption, and is read as a label
        return {b->text(), SpazioDidascalia(b), {primoPiano}};
    }
    if (const auto *g = qobject_cast<const QGroupBox *>(w)) {
        // The title's colour is asked of the style, which need not take it from the group's
        // foreground role. The hint comes back as an int that holds the colour's value.
        const QStyleOptionGroupBox o = OpzioniGruppo(g);
        return {g->title(),
                g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g),
                {QColor::fromRgba(QRgb(g->style()->styleHint(QStyle::SH_GroupBox_TextLabelColor, &o, g)))}};
    }
    return {};
}

} // namespace

double Contrasto(const QColor &a, const QColor &b)
{
    // The program's own formula, so that tests and program judge a pair of colours alike.
    return aspetto::Contrasto(a, b);
}

QStringList TestiIlleggibili(QWidget *finestra)
{
    QStringList illeggibili;
    const QPixmap foto = finestra->grab();
    // Prevalente reads the pixels as 32-bit values and relies on this format.
    const QImage immagine = foto.toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scala = foto.devicePixelRatio();
    for (const QWidget *w : finestra->findChildren<QWidget *>()) {
        // Disabled controls are not judged. Those of another window, a dialog opened from this one
        // for instance, are not in the picture.
        if (!w->isVisible() || !w->isEnabled() || w->window() != finestra)
            continue;
        const TestoMostrato t = Testo(w);
        const QRect area = t.testo.trimmed().isEmpty() ? QRect() : Scoperto(w, t.area);
        if (area.isEmpty())
            continue;
        // The picture has device pixels, the widgets logical ones: at a ratio of 2, an area of
        // 40x12 at (10, 5) is 80x24 at (20, 10) in the picture.
        const QRect nellaFoto(w->mapTo(finestra, area.topLeft()) * scala, area.size() * scala);
        const QColor dietro = Prevalente(immagine, nellaFoto);
        // A rich text in three colours can give three findings, one for each colour below the
        // minimum against the same background.
        for (const QColor &colore : t.colori)
            if (const double contrasto = Contrasto(colore, dietro); contrasto < ContrastoMinimo)
                illeggibili << QString("%1 (%2) \"%3\": %4 on %5, contrast %6:1")
                                   .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), t.testo,
                                        colore.name(), dietro.name())
                                   .arg(contrasto, 0, 'f', 2);
    }
    return illeggibili;
}

QString SenzaTitolo(const QWidget *finestra)
{
    const QString titolo = finestra->windowTitle().trimmed();
    // The parent may be a control inside the opener, so its window is taken. Without a parent
    // there is no title to compare with.
    const QWidget *opener = finestra->parentWidget() ? finestra->parentWidget()->window() : nullptr;
    if (titolo.isEmpty() || titolo == QCoreApplication::applicationName())
        return QString("%1 has no title: the task bar shows the program's name").arg(finestra->objectName());
    if (opener && titolo == opener->windowTitle().trimmed())
        return QString("%1 bears the title of the window that opens it, \"%2\"").arg(finestra->objectName(), titolo);
    return {};
}

namespace {

// The letters of a text, upper-cased: a title shown with other marks or accents still matches.
QString Lettere(const QString &testo)
{
    // Blanks, digits and accented letters are dropped as well: "Città 2" becomes "CITT".
    QString out;
    for (const QChar c : testo.toUpper())
        if (c >= u'A' && c <= u'Z')
            out += c;
    return out;
}

// The visible label that shows the window's title, if any.
QLabel *EtichettaDelTitolo(QWidget *finestra)
{
    const QString titolo = Lettere(finestra->windowTitle());
    // Every text contains the empty one, so a title without letters would match the first visible
    // label.
    if (titolo.isEmpty())
        return nullptr;
    for (QLabel *l : finestra->findChildren<QLabel *>()) {
        QTextDocument d;
        d.setHtml(l->text());
        // Tags are removed first, or their letters would mix with those of the text. The label may
        // say more than the title.
        const QString testo = Lettere(Qt::mightBeRichText(l->text()) ? d.toPlainText() : l->text());
        if (l->isVisibleTo(finestra) && testo.contains(titolo))
            return l;
    }
    return nullptr;
}

// Where a user takes a window without a frame to move it: its title, else a spot of its background.
QPoint Presa(QWidget *finestra, QWidget *&dove)
{
    // The point returned is in the coordinates of `dove`, which is set together with it; the mouse
    // events must go to that widget.
    if (QLabel *l = EtichettaDelTitolo(finestra)) {
        dove = l;
        return l->rect().center();
    }
    dove = finestra;
    // Tries a point every 6 px, from 2 px inside the corner, until one has no child under it. When
    // children cover them all, a visible label serves, and failing that the corner itself.
    for (int y = 2; y < finestra->height(); y += 6)
        for (int x = 2; x < finestra->width(); x += 6)
            if (!finestra->childAt(x, y))
                return {x, y};
    for (QLabel *l : finestra->findChildren<QLabel *>())
        if (l->isVisibleTo(finestra)) {
            dove = l;
            return l->rect().center();
        }
    return {2, 2};
}

// Whether a drag by `passo` of the place a user takes the window by moves it by as much.
bool SiSpostaTrascinando(QWidget *finestra, const QPoint &passo)
{
    const QPoint prima = finestra->pos();
    QWidget *dove = nullptr;
    const QPoint da = Presa(finestra, dove);
    // Press, move and release follow each other as in a real drag, on the widget that Presa chose.
    QTest::mousePress(dove, Qt::LeftButton, {}, da);
    if (!finestra->isVisible())
        return true; // a window that closes on a click is not there to be moved
    QTest::mouseMove(dove, da + passo);
    QTest::mouseRelease(dove, Qt::LeftButton, {}, da + passo);
    // The window system may apply a move later than it is asked, so the position is awaited for up
    // to 2 seconds. From (100, 100), a step of (40, 30) must end at exactly (140, 130).
    const bool spostata = QTest::qWaitFor([&] { return finestra->pos() == prima + passo; }, 2000);
    // The window goes back to where it was, because SenzaCornice looks at its position after the
    // drag.
    finestra->move(prima);
    const bool tornata = QTest::qWaitFor([&] { return finestra->pos() == prima; }, 2000);
    return spostata && tornata;
}

// A window that keeps Escape for itself (one that must be confirmed, say) is closed by a button of
// its own that says so.
bool BottoneDiChiusura(const QWidget *finestra)
{
    // Captions are compared whole, in lower case and without blanks around them, so " Chiudi "
    // matches and "Chiudi tutto" does not.
    static const QStringList chiude = {"x", "ok", "esci", "chiudi", "uscita"};
    for (const QAbstractButton *b : finestra->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(finestra) && b->isEnabled() && chiude.contains(b->text().trimmed().toLower()))
            return true;
    return false;
}

} // namespace

QStringList SenzaCornice(QWidget *finestra, const QRect &schermo)
{
    QStringList out;
    // The rules below are for windows that have to provide their own title, dragging and closing;
    // one with a frame gives no findings.
    if (!(finestra->windowFlags() & Qt::FramelessWindowHint))
        return out;
    const QString nome = finestra->objectName();
    if (!EtichettaDelTitolo(finestra))
        out << QString("%1 has no frame and shows no title of its own (\"%2\")").arg(nome, finestra->windowTitle());
    if (!SiSpostaTrascinando(finestra, QPoint(40, 30)))
        out << QString("%1 has no frame and does not move when dragged by its title or background").arg(nome);
    // A window as large as the screen belongs in the corner, so only a different size makes that
    // position a finding.
    if (finestra->pos() == schermo.topLeft() && finestra->size() != schermo.size())
        out << QString("%1 has no frame and is left in the corner of the screen, not placed").arg(nome);
    // Comes last because it may close the window. The key goes to the widget with the focus, as a
    // typed one would, so a control that keeps Escape for itself is noticed. The window has a
    // second to close before a closing button is looked for.
    QTest::keyClick(finestra->focusWidget() ? finestra->focusWidget() : finestra, Qt::Key_Escape);
    if (!QTest::qWaitFor([&] { return !finestra->isVisible(); }, 1000) && !BottoneDiChiusura(finestra))
        out << QString("%1 has no frame, does not close on Escape and shows no button that closes it").arg(nome);
    return out;
}

QString FuoriDalloSchermo(const QWidget *finestra, const QRect &schermo)
{
    // size() leaves the frame out, so a typical one is added for windows that have it. The size is
    // judged with the frame, the position without it.
    const QMargins cornice = finestra->windowFlags() & Qt::FramelessWindowHint ? QMargins() : CorniceTipica;
    const QSize occupa = finestra->size().grownBy(cornice);
    if (occupa.width() <= schermo.width() && occupa.height() <= schermo.height() &&
        schermo.contains(finestra->geometry()))
        return {};
    return QString("%1 takes %2x%3 with its frame at (%4, %5), the screen is %6x%7")
        .arg(finestra->objectName())
        .arg(occupa.width())
        .arg(occupa.height())
        .arg(finestra->x())
        .arg(finestra->y())
        .arg(schermo.width())
        .arg(schermo.height());
}

QStringList DidascalieTagliate(const QWidget *finestra)
{
    QStringList tagliate;
    const auto aggiungi = [&](const QString &riga) {
        if (!riga.isEmpty())
            tagliate << riga;
    };
    for (const QWidget *w : finestra->findChildren<QWidget *>()) {
        // Hidden controls and those of other windows are left out; a dialog that is a child of
        // this window is checked by a call of its own.
        if (!w->isVisible() || w->window() != finestra)
            continue;
        // The headings of a table come up in this loop as widgets of their own, and Intestazioni
        // measures them; Celle looks at a table only when its horizontal heading is hidden.
        if (const auto *l = qobject_cast<const QLabel *>(w))
            aggiungi(Etichetta(l));
        else if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            aggiungi(Bottone(b));
        else if (const auto *g = qobject_cast<const QGroupBox *>(w))
            aggiungi(Gruppo(g));
        else if (const auto *c = qobject_cast<const QComboBox *>(w))
            aggiungi(Tendina(c));
        else if (const auto *t = qobject_cast<const QTableView *>(w))
            tagliate << Celle(t);
        else if (const auto *h = qobject_cast<const QHeaderView *>(w))
            tagliate << Intestazioni(h);
    }
    return tagliate;
}

} // namespace zt
