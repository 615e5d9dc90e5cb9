/*
 * Builds the shared window look from plain Qt widgets, palettes and style sheet strings. The
 * DialogoBande constructor stacks a header band over a grey body and then colours the header,
 * where the title's black or white is chosen by comparing contrast ratios. A derived dialog adds
 * its controls to the body layout, then its row of buttons, and fits its size once the texts are
 * set, because the fit measures the texts as they stand. The free functions at the end serve
 * windows that do without the two bands.
 */
#include "shared/gui/Aspetto.h"

#include "shared/gui/main_prg_Centra.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace aspetto {

// Works on a copy of the widget's present palette, so the other colour roles stay as they were.
// Without autoFillBackground a plain child widget does not paint its Window colour and the parent
// shows through.
void Colora(QWidget *w, const QColor &colore)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colore);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

namespace {

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted. The
// weights add up to 1, so black gives 0 and white gives 1.
double Luminanza(const QColor &c)
{
    const auto lineare = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineare(c.redF()) + 0.7152 * lineare(c.greenF()) + 0.0722 * lineare(c.blueF());
}

} // namespace

double Contrasto(const QColor &a, const QColor &b)
{
    const double la = Luminanza(a), lb = Luminanza(b);
    // Dividing the lighter by the darker makes the order of the arguments irrelevant. The 0.05
    // keeps the divisor above zero and sets the upper limit: 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TestoSu(const QColor &sfondo)
{
    // For Arancio (255, 128, 0) the luminance is about 0.37, so white reaches 1.05 / 0.42 = 2.5
    // and black 0.42 / 0.05 = 8.3: black is taken. A tie goes to white.
    return Contrasto(Qt::white, sfondo) >= Contrasto(Qt::black, sfondo) ? QColor(Qt::white) : QColor(Qt::black);
}

namespace {

// The header's title stays on one line: one longer than the window can grow ends in "…" and shows
// whole as a tool tip. A title set to wrap (the code list's) wraps as a plain label does.
class Titolo : public QLabel {
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override
    {
        // The base minimum of an unwrapped label is its whole text, which would keep the window as
        // wide as a long title. The cap of ten M's lets the layout squeeze the label; a shorter
        // title keeps its own smaller minimum.
        QSize s = QLabel::minimumSizeHint();
        if (!wordWrap())
            s.setWidth(std::min(s.width(), fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMM"))));
        return s;
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (wordWrap())
            return QLabel::paintEvent(event);
        const QRect r = contentsRect();
        const QString mostrato = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
        // Set while painting because only here is the real width known: the tip comes and goes as
        // the window is resized, and is emptied again once the title fits.
        setToolTip(mostrato == text() ? QString() : text());
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r, int(alignment()), mostrato);
    }
};

// The message or prompt of a window: wraps at blanks, and a word longer than a line (a file path,
// a statement) is broken where the line ends instead of being cut at the window's edge.
class Testo : public QLabel {
public:
    using QLabel::QLabel;

    // Layouts ask for heightForWidth only from a widget that answers true here; Adatta depends on
    // it to find the height of the wrapped text.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int larghezza) const override
    {
        const QMargins m = contentsMargins();
        QTextLayout layout;
        // The text gets the width left between the margins, and the margins are added back to the
        // height.
        return altezza(layout, larghezza - m.left() - m.right()) + m.top() + m.bottom();
    }
    QSize sizeHint() const override
    {
        const QMargins m = contentsMargins();
        // The longest line sets the width, up to 80 average characters. With an average of 7
        // pixels, a text 300 pixels wide keeps its width, while one of 900 is held to 560 and
        // wraps.
        const int larghezza =
            std::min(larghezzaNaturale(), fontMetrics().averageCharWidth() * 80) + m.left() + m.right();
        return {larghezza, heightForWidth(larghezza)};
    }
    QSize minimumSizeHint() const override
    {
        // The height follows the width through heightForWidth: one line is the least.
        const QMargins m = contentsMargins();
        return {fontMetrics().averageCharWidth() * 20 + m.left() + m.right(),
                fontMetrics().height() + m.top() + m.bottom()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QRect r = contentsRect();
        QTextLayout layout;
        // The lines are laid out again for the width being painted, by the same routine that
        // measures the height, so what is drawn breaks where it was measured.
        altezza(layout, r.width());
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        layout.draw(&p, r.topLeft());
    }

private:
    int larghezzaNaturale() const
    {
        int massima = 0;
        for (const QString &riga : text().split('\n'))
            massima = std::max(massima, fontMetrics().horizontalAdvance(riga));
        // The spare pixel makes up for horizontalAdvance rounding to whole pixels, which could
        // otherwise wrap the longest line. An empty text gives 1.
        return massima + 1;
    }
    // Lays the text out in lines of the width; the height it takes.
    int altezza(QTextLayout &layout, int larghezza) const
    {
        QString t = text();
        // QTextLayout handles a single paragraph and does not break at a newline character; the
        // line separator forces the break inside it.
        t.replace('\n', QChar::LineSeparator);
        layout.setText(t);
        layout.setFont(font());
        QTextOption o(alignment() & Qt::AlignHorizontal_Mask);
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(o);
        qreal y = 0;
        layout.beginLayout();
        for (QTextLine riga = layout.createLine(); riga.isValid(); riga = layout.createLine()) {
            // Margins wider than the widget would leave a zero or negative width, so a line gets
            // at least one pixel.
            riga.setLineWidth(std::max(1, larghezza));
            riga.setPosition(QPointF(0, y));
            y += riga.height();
        }
        layout.endLayout();
        // Rounded up, since a fraction cut off would clip the bottom of the last line.
        return int(std::ceil(y));
    }
};

// Creates the header band and hands the title label back through lTitolo. The horizontal layout
// made here is the one AggiungiImmagine casts to when it puts an icon before the title.
QFrame *fascia(QWidget *parent, QLabel *&lTitolo)
{
    auto *f = new QFrame(parent);
    f->setObjectName("Frame1");
    f->setFrameShape(QFrame::NoFrame);
    f->setFixedHeight(57);
    auto *layout = new QHBoxLayout(f);
    layout->setContentsMargins(14, 8, 14, 8);
    layout->setSpacing(12);
    lTitolo = new Titolo(f);
    lTitolo->setObjectName("lTitolo");
    QFont font = lTitolo->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 1.5);
    lTitolo->setFont(font);
    lTitolo->setTextFormat(Qt::PlainText);
    layout->addWidget(lTitolo, 1);
    return f;
}

} // namespace

QFrame *Corpo(QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName("Frame2");
    f->setFrameShape(QFrame::NoFrame);
    Colora(f, Grigio);
    // Read after Colora, so that the copy already holds the grey ground. The black text passes
    // down to the child widgets that set no colour of their own, and stays readable under a dark
    // system theme.
    QPalette p = f->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    f->setPalette(p);
    return f;
}

DialogoBande::DialogoBande(QWidget *parent, Qt::WindowFlags flags, const QColor &colore, int bordo)
    : QDialog(parent, flags)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(bordo, bordo, bordo, bordo);
    outer->setSpacing(0);
    Frame1 = fascia(this, lTitolo);
    outer->addWidget(Frame1);
    Frame2 = Corpo(this);
    corpo = new QVBoxLayout(Frame2);
    corpo->setContentsMargins(18, 14, 18, 14);
    corpo->setSpacing(10);
    lTesto = new Testo(Frame2);
    lTesto->setObjectName("lTesto");
    lTesto->setTextFormat(Qt::PlainText);
    lTesto->setWordWrap(true);
    corpo->addWidget(lTesto);
    outer->addWidget(Frame2, 1);
    // Comes last because Colore uses Frame1 and lTitolo, which must exist by then.
    Colore(colore);
}

void DialogoBande::Colore(const QColor &colore)
{
    Colora(this, colore);
    Colora(Frame1, colore);
    // The title colour is worked out from the new ground on each call, so a dialog can change its
    // colour later and keep a readable title.
    QPalette p = lTitolo->palette();
    p.setColor(QPalette::WindowText, TestoSu(colore));
    lTitolo->setPalette(p);
}

void DialogoBande::Adatta()
{
    adjustSize();
    if (layout()->hasHeightForWidth()) {
        // Asks for the height needed at the width adjustSize really gave. If the window came out
        // 500 by 260 and the wrapped text needs 320 at that width, it grows to 500 by 320; it is
        // never made lower here.
        const int altezza = layout()->totalHeightForWidth(width());
        if (altezza > height())
            resize(width(), altezza);
    }
}

// Appends to the end of corpo, so call it after the dialog's other controls are added. The equal
// stretches at both ends centre the buttons, which become children of the body when the row joins
// its layout.
void DialogoBande::RigaBottoni(std::initializer_list<QPushButton *> bottoni)
{
    auto *riga = new QHBoxLayout;
    riga->setSpacing(12);
    riga->addStretch();
    for (QPushButton *p : bottoni)
        riga->addWidget(p);
    riga->addStretch();
    corpo->addSpacing(4);
    corpo->addLayout(riga);
}

QLabel *AggiungiImmagine(QFrame *fascia, QStyle::StandardPixmap icona, const char *nome)
{
    auto *img = new QLabel(fascia);
    img->setObjectName(QLatin1String(nome));
    img->setFixedSize(40, 40);
    img->setPixmap(QApplication::style()->standardIcon(icona).pixmap(40, 40));
    img->hide();
    // Needs a frame whose layout is a QHBoxLayout, as fascia makes it. Each icon goes in at
    // position 0, and hidden ones take no room, so the one that is shown stands right before the
    // title.
    static_cast<QHBoxLayout *>(fascia->layout())->insertWidget(0, img);
    return img;
}

QPushButton *Bottone(const QString &testo, const char *nome, QWidget *parent)
{
    auto *b = new QPushButton(testo, parent);
    b->setObjectName(QLatin1String(nome));
    b->setMinimumSize(88, 28);
    return b;
}

QFont CarattereFisso()
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // QFontInfo tells about the font really found on the system, while the QFont only repeats what
    // was asked for.
    if (!QFontInfo(f).fixedPitch()) {
        // Platforms without a fixed-pitch system font (the offscreen one) get a known family.
        f.setFamilies({"DejaVu Sans Mono", "Noto Mono", "Liberation Mono", "Courier New", "monospace"});
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
    }
    return f;
}

QString StileAvvio()
{
    return QStringLiteral("frm_autostart { background: white; border: 1px solid rgb(180,180,180); }");
}

QString StileTitoloAvvio()
{
    return QStringLiteral("font-size: 26px; font-weight: bold; color: rgb(0,0,128);");
}

QString StileLampada(bool accesa)
{
    return accesa ? QStringLiteral("background: rgb(0,0,192); border: 1px solid rgb(0,0,150);")
                  : QStringLiteral("background: rgb(224,224,224); border: 1px solid rgb(200,200,200);");
}

QString StileTesto(const QString &colore)
{
    // The closing semicolon lets callers append further declarations, as TitoloSenzaCornice does.
    return "color: " + colore + ";";
}

QLabel *TitoloSenzaCornice(QWidget *finestra, const QString &colore, QWidget *dove)
{
    // The window title is copied once: set it before this call, as a later change does not reach
    // the label.
    auto *l = new QLabel(finestra->windowTitle(), dove ? dove : finestra);
    l->setObjectName("lTitolo");
    l->setStyleSheet(StileTesto(colore) + " font-weight: bold;");
    return l;
}

void MostraSopraSenzaFuoco(QWidget *w)
{
    // Must come before show, since changing the flags of a visible window hides it. The size is
    // then fitted before centring, so that the window is centred at its final size.
    w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->adjustSize();
    main_prg::CentraForm(w);
    w->show();
    w->raise();
}

} // namespace aspetto
