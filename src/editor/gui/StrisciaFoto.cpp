/*
 * Shows up to three photos side by side in frames that open and close, with a larger view floating
 * above and a delete mark on each. Photos come in through Mostra, which records them in the tile's
 * "caricata" property, opens a frame if needed and refreshes what is visible. Dividers and
 * automatic opening both work out a new set of open frames and apply it through imposta. No
 * separate record of open frames is kept: Aperti reads it back from the frame widths.
 */
#include "editor/gui/StrisciaFoto.h"

#include "photos/gui/TesseraFoto.h"
#include "startup/main_prg_Messaggi.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char *const Arancio = "background-color: rgb(255, 192, 128);";
const char *const Grigio = "background-color: rgb(153, 153, 153);";

// The delete icon: a red cross on a light ground; the mark: the cross struck through a red disc.
QIcon icona(bool segnata)
{
    QPixmap p(18, 18);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (segnata) {
        g.setBrush(QColor(200, 0, 0));
        g.setPen(Qt::NoPen);
        g.drawEllipse(1, 1, 16, 16);
    }
    // White on the disc and red without it, so that the cross stands out in both states.
    g.setPen(QPen(segnata ? Qt::white : QColor(200, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(5, 5, 13, 13);
    g.drawLine(13, 5, 5, 13);
    return QIcon(p);
}

QToolButton *bottoneIcona(QWidget *genitore, const QString &nome, bool segnata, const QString &suggerimento)
{
    auto *b = new QToolButton(genitore);
    b->setObjectName(nome);
    b->setIcon(icona(segnata));
    b->setAutoRaise(true);
    b->setToolTip(suggerimento);
    return b;
}

} // namespace

// genitore holds the strip, while sopra becomes the parent of the enlarged view, which can
// therefore cover more than the strip's own area.
StrisciaFoto::StrisciaFoto(QWidget *genitore, QWidget *sopra) : QWidget(genitore)
{
    setObjectName("StrisciaFoto");
    auto *riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(2);
    for (int k = 0; k < 3; ++k) {
        const size_t i = size_t(k);
        fFoto[i] = new QFrame(this);
        fFoto[i]->setObjectName(QString("fFoto_%1").arg(k));
        fFoto[i]->setFrameShape(QFrame::StyledPanel);
        auto *colonna = new QVBoxLayout(fFoto[i]);
        colonna->setContentsMargins(1, 1, 1, 1);
        colonna->setSpacing(1);
        auto *testa = new QHBoxLayout;
        lFoto[i] = new QPushButton(QString("foto %1").arg(k + 1), fFoto[i]);
        lFoto[i]->setObjectName(QString("lFoto_%1").arg(k));
        lFoto[i]->setFlat(true);
        lFoto[i]->setStyleSheet("color: white; text-align: left;");
        CancImg[i] = bottoneIcona(fFoto[i], QString("CancImg_%1").arg(k), false, "Segna la foto da cancellare");
        CancImgON[i] = bottoneIcona(fFoto[i], QString("CancImgON_%1").arg(k), true, "Foto segnata da cancellare");
        // Of the two icons only the plain one shows at first; the mark appears when CancImg_Click
        // gets a yes.
        CancImgON[i]->hide();
        testa->addWidget(lFoto[i], 1);
        testa->addWidget(CancImg[i]);
        testa->addWidget(CancImgON[i]);
        colonna->addLayout(testa);
        WebFoto[i] = new TesseraFoto(fFoto[i]);
        WebFoto[i]->setObjectName(QString("WebFoto_%1").arg(k));
        WebFoto[i]->hide();
        colonna->addWidget(WebFoto[i], 1);
        riga->addWidget(fFoto[i]);
        // k is captured by value, so each button keeps its own index after the loop has moved on.
        connect(lFoto[i], &QPushButton::clicked, this, [this, k] { lFoto_Click(k); });
        connect(CancImg[i], &QToolButton::clicked, this, [this, k] { CancImg_Click(k); });
        connect(CancImgON[i], &QToolButton::clicked, this, [this, k] { CancImgON_Click(k); });
        // Three frames need two dividers: divider 0 stands between frames 0 and 1, divider 1
        // between frames 1 and 2.
        if (k < 2) {
            fMoveFoto[i] = new QPushButton(this);
            fMoveFoto[i]->setObjectName(QString("fMoveFoto_%1").arg(k));
            fMoveFoto[i]->setFixedWidth(13);
            fMoveFoto[i]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
            fMoveFoto[i]->setStyleSheet("background-color: rgb(255, 224, 192); border: none;");
            fMoveFoto[i]->setToolTip("Sposta la foto aperta");
            riga->addWidget(fMoveFoto[i]);
            connect(fMoveFoto[i], &QPushButton::clicked, this, [this, k] { fMoveFoto_Click(k); });
        }
    }
    // Takes the width left over, so the fixed width frames stay together on the left.
    riga->addStretch(1);

    fZoom = new QFrame(sopra);
    fZoom->setObjectName("fZoom");
    fZoom->setStyleSheet("QFrame#fZoom { background-color: rgb(64, 64, 64); border: 1px solid black; }");
    // The position is in sopra's coordinates and is set by hand, as no layout holds this panel.
    fZoom->setGeometry(406, 6, 605, 687);
    auto *zoom = new QVBoxLayout(fZoom);
    auto *comandi = new QHBoxLayout;
    for (int k = 0; k < 3; ++k) {
        btZoomFoto[size_t(k)] = new QPushButton(QString::number(k + 1), fZoom);
        btZoomFoto[size_t(k)]->setObjectName(QString("btZoomFoto_%1").arg(k));
        btZoomFoto[size_t(k)]->setFixedWidth(40);
        comandi->addWidget(btZoomFoto[size_t(k)]);
        connect(btZoomFoto[size_t(k)], &QPushButton::clicked, this, [this, k] { btZoomFoto_Click(k); });
    }
    comandi->addStretch(1);
    btEsciZoom = new QPushButton("x", fZoom);
    btEsciZoom->setObjectName("btEsciZoom");
    btEsciZoom->setFixedWidth(30);
    comandi->addWidget(btEsciZoom);
    connect(btEsciZoom, &QPushButton::clicked, this, &StrisciaFoto::btEsciZoom_Click);
    zoom->addLayout(comandi);
    WebZoom = new TesseraFoto(fZoom);
    WebZoom->setObjectName("WebZoom");
    zoom->addWidget(WebZoom, 1);
    fZoom->hide();
    // Opens the first frame only. It comes last because imposta touches the widgets made above.
    imposta({true, false, false});
}

edita::FrameAperti StrisciaFoto::Aperti() const
{
    edita::FrameAperti a{};
    for (size_t i = 0; i < 3; ++i)
        a[i] = fFoto[i]->maximumWidth() > Chiuso;
    return a;
}

void StrisciaFoto::imposta(const edita::FrameAperti &aperti)
{
    for (size_t i = 0; i < 3; ++i) {
        fFoto[i]->setFixedWidth(aperti[i] ? Aperto : Chiuso);
        // A closed frame is a narrow band: only its divider-side edge shows.
        for (QWidget *w : {static_cast<QWidget *>(lFoto[i]), static_cast<QWidget *>(CancImg[i])})
            w->setVisible(aperti[i]);
        // An open frame without a picture keeps its header but hides the empty tile.
        WebFoto[i]->setVisible(aperti[i] && WebFoto[i]->HaImmagine());
        if (!aperti[i])
            CancImgON[i]->setVisible(false);
    }
}

// Prepares the strip for another reading. presenti tells which photos exist, so a photo can be
// marked for deletion before its picture has arrived. The widths are not touched: open frames stay
// open.
void StrisciaFoto::Svuota(const std::array<bool, 3> &presenti)
{
    for (size_t i = 0; i < 3; ++i) {
        WebFoto[i]->Svuota();
        WebFoto[i]->setProperty("caricata", false);
        WebFoto[i]->hide();
        CancImg[i]->setEnabled(presenti[i]);
        CancImgON[i]->hide();
    }
    WebZoom->Svuota();
    fZoom->hide();
}

void StrisciaFoto::Mostra(int k, const foto::Contenuto &c)
{
    if (k < 0 || k > 2)
        return;
    WebFoto[size_t(k)]->Mostra(c);
    // Must come before the automatic opening, which looks for this property.
    WebFoto[size_t(k)]->setProperty("caricata", true);
    Apri_Spontaeamente_Foto();
    // Needed even when no divider moved: a frame that was already open still has its tile hidden
    // until the new picture is taken into account.
    imposta(Aperti());
}

void StrisciaFoto::Togli(int k)
{
    if (k < 0 || k > 2)
        return;
    WebFoto[size_t(k)]->Svuota();
    WebFoto[size_t(k)]->setProperty("caricata", false);
    // With the photo gone there is nothing left to mark. The frame stays as wide as it was.
    CancImg[size_t(k)]->setEnabled(false);
    CancImgON[size_t(k)]->hide();
    imposta(Aperti());
}

void StrisciaFoto::fMoveFoto_Click(int d)
{
    imposta(edita::DopoDivisore(Aperti(), d));
}

// Looks only at the first loaded photo: with photos 2 and 3 loaded it sees to frame 1 and leaves
// frame 2 as it is. A negative divider means that none has to move.
void StrisciaFoto::Apri_Spontaeamente_Foto()
{
    for (int k = 0; k < 3; ++k) {
        if (!WebFoto[size_t(k)]->property("caricata").toBool())
            continue;
        const int d = edita::DivisorePerAprire(Aperti(), k);
        if (d >= 0)
            fMoveFoto_Click(d);
        return;
    }
}

void StrisciaFoto::lFoto_Click(int k)
{
    // While the enlarged view is open, a click on any of the three captions just closes it,
    // whichever photo it shows.
    if (!fZoom->isHidden()) {
        fZoom->hide();
        return;
    }
    // A frame that has shown nothing has nothing to enlarge.
    if (!WebFoto[size_t(k)]->property("caricata").toBool())
        return;
    // Set on each opening, so that the numbered buttons lead only to frames that have received a
    // photo.
    for (size_t j = 0; j < 3; ++j)
        btZoomFoto[j]->setEnabled(WebFoto[j]->property("caricata").toBool());
    MostraZoomFoto(k);
    IlluminaBtZoomFoto(k);
}

void StrisciaFoto::btZoomFoto_Click(int k)
{
    MostraZoomFoto(k);
    IlluminaBtZoomFoto(k);
}

void StrisciaFoto::MostraZoomFoto(int k)
{
    // Reuses the content the frame already holds, so enlarging does not fetch the photo again.
    WebZoom->Mostra(WebFoto[size_t(k)]->Contenuto());
    // Brings the panel above its sibling widgets, which could otherwise cover it.
    fZoom->raise();
    fZoom->show();
}

void StrisciaFoto::IlluminaBtZoomFoto(int k)
{
    for (size_t j = 0; j < 3; ++j)
        btZoomFoto[j]->setStyleSheet(int(j) == k ? Arancio : Grigio);
}

void StrisciaFoto::btEsciZoom_Click()
{
    fZoom->hide();
}

// Only sets the mark; nothing is deleted here. A refusal leaves the mark hidden.
void StrisciaFoto::CancImg_Click(int k)
{
    const bool si = main_prg::MostraMessaggio("?", "Azione Potenzialmente Pericolosa",
                                              "ATTENZIONE! Questa azione potrebbe essere potenzialmente dannosa. "
                                              "Intendi ugualmente cancellare la foto numero " +
                                                  QString::number(k + 1) + "?");
    CancImgON[size_t(k)]->setVisible(si);
}

// Clicking the mark withdraws it without asking.
void StrisciaFoto::CancImgON_Click(int k)
{
    CancImgON[size_t(k)]->hide();
}
