/*
 * Shows the readers in a grid beside a drawn picture of a map, and hands the real map's address to
 * the system browser. The constructor only builds the widgets: nothing loads until Form_Load
 * starts a one-shot timer, whose handler fills the grid and then opens the map. The opener must
 * therefore call Form_Load itself, and must set localita and comune before the timer fires,
 * because CaricaMappa reads them at that moment.
 */
#include "mainwindow/frm_CarichiDaMappa.h"

#include "mainwindow/loads/Carichi_Mappa.h"
#include "platform/gui/Browser.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/main_prg_Centra.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The picture shown where the map is not drawn: streets on a satellite ground and a reader's pin.
QPixmap immagineMappa(const QSize &dimensioni)
{
    // Streets and pin are placed by fractions of the requested size, so the picture keeps its
    // layout at other sizes. Integer division rounds down: at 720 x 500 the first street runs from
    // height 166 to height 125.
    QPixmap p(dimensioni);
    p.fill(QColor(86, 112, 78));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(214, 206, 176), 9, Qt::SolidLine, Qt::RoundCap));
    const int w = dimensioni.width(), h = dimensioni.height();
    g.drawLine(0, h / 3, w, h / 4);
    g.drawLine(w / 3, 0, w / 2, h);
    g.drawLine(0, 4 * h / 5, w, 2 * h / 3);
    g.setPen(QPen(QColor(214, 206, 176), 4));
    g.drawLine(2 * w / 3, 0, 3 * w / 4, h);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(220, 40, 40));
    // At 720 x 500 the pin's head is centred on (390, 240) and the triangle drawn under it ends in
    // a point at (390, 274). The white dot comes last, or the red shapes would cover it.
    const QPointF pin(w / 2.0 + 30, h / 2.0 - 10);
    g.drawEllipse(pin, 14, 14);
    g.drawPolygon(QPolygonF({pin + QPointF(-12, 6), pin + QPointF(12, 6), pin + QPointF(0, 34)}));
    g.setBrush(Qt::white);
    g.drawEllipse(pin, 5, 5);
    return p;
}

} // namespace

frm_CarichiDaMappa::frm_CarichiDaMappa(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_CarichiDaMappa");
    setWindowTitle("Creazione carichi da mappa satellitare");
    resize(1100, 640);
    Griglia_Letturisti = new platform::FlexGrid(this);
    Griglia_Letturisti->setObjectName("Griglia_Letturisti");
    Griglia_Letturisti->setCols(4);
    Griglia_Letturisti->setRows(1);
    const char *chiavi[] = {"id", "numero", "nome", "telefono"};
    const char *titoli[] = {"id", "numero", "nome letturista", "telefono"};
    const int larghezze[] = {0, 900, 3300, 0};
    // The three arrays are read by the same index, and CaricaListaLetturisti adds its cells in
    // this order too: a column added or moved has to change in all of them.
    for (int c = 0; c < 4; ++c) {
        Griglia_Letturisti->setColKey(c, QString::fromLatin1(chiavi[c]));
        Griglia_Letturisti->setTextMatrix(0, c, QString::fromLatin1(titoli[c]));
        Griglia_Letturisti->setColWidth(c, larghezze[c]);
    }
    Griglia_Letturisti->setColHidden(0, true);
    Griglia_Letturisti->setColHidden(3, true);
    Griglia_Letturisti->setFixedWidth(330);
    FrameImg = new QFrame(this);
    FrameImg->setObjectName("FrameImg");
    FrameImg->setFrameShape(QFrame::StyledPanel);
    Image1 = new QLabel(FrameImg);
    Image1->setObjectName("Image1");
    Image1->setPixmap(immagineMappa({720, 500}));
    Image1->setAlignment(Qt::AlignCenter);
    lIndirizzo = new QLabel(FrameImg);
    lIndirizzo->setObjectName("lIndirizzo");
    lIndirizzo->setWordWrap(true);
    lIndirizzo->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // With this set to true QLabel would open the link by itself and not emit linkActivated, so
    // the click would bypass openInBrowser.
    lIndirizzo->setOpenExternalLinks(false);
    connect(lIndirizzo, &QLabel::linkActivated, this, [](const QString &u) { platform::openInBrowser(u); });
    auto *immagine = new QVBoxLayout(FrameImg);
    immagine->addWidget(Image1, 1);
    immagine->addWidget(lIndirizzo);
    // The loads are made on the map page itself; the window's own button does nothing.
    Command1 = new QPushButton("Crea Carico", this);
    Command1->setObjectName("Command1");
    Command1->setEnabled(false);
    Command1->setToolTip("I carichi si creano sulla pagina della mappa");
    auto *sinistra = new QVBoxLayout;
    sinistra->addWidget(Griglia_Letturisti, 1);
    sinistra->addWidget(Command1);
    auto *l = new QHBoxLayout(this);
    l->addLayout(sinistra);
    l->addWidget(FrameImg, 1);
    Timer_Apertura = new QTimer(this);
    Timer_Apertura->setObjectName("Timer_Apertura");
    Timer_Apertura->setInterval(250);
    // Single shot, so one Form_Load gives one loading of the list and one browser page.
    Timer_Apertura->setSingleShot(true);
    connect(Timer_Apertura, &QTimer::timeout, this, &frm_CarichiDaMappa::timer_apertura_Timer);
}

void frm_CarichiDaMappa::Form_Load()
{
    main_prg::CentraForm(this);
    Timer_Apertura->start();
}

void frm_CarichiDaMappa::timer_apertura_Timer()
{
    // The timer has already ended when it calls this. The stop matters if the method is called
    // directly while a start is pending, which would otherwise open the map twice.
    Timer_Apertura->stop();
    CaricaListaLetturisti();
    CaricaMappa();
}

void frm_CarichiDaMappa::CaricaListaLetturisti()
{
    // Cutting back to the title row first keeps a second call from listing the readers twice. If
    // the readers can't be obtained, the grid stays with its titles alone and the map is still
    // opened.
    Griglia_Letturisti->setRows(1);
    const auto letturisti = carichi::LetturistiDellaSede(main_prg::Sede_id);
    if (!letturisti)
        return;
    for (const carichi::LetturistaMappa &m : *letturisti)
        Griglia_Letturisti->AddItem(m.id + '\t' + m.numero + '\t' + m.nome + '\t' + m.telefono);
}

void frm_CarichiDaMappa::CaricaMappa()
{
    indirizzoMappa = carichi::IndirizzoCarichiSuMappa(main_prg::LavorazioneCorrente, localita, comune);
    main_prg::ScriviLog("Url Carichi su Mappa: " + indirizzoMappa);
    // Escaping turns each "&" of the address into "&amp;", in the link as in its text, so the
    // label's rich text reads it back unchanged. The label is set before the browser is tried:
    // after a failure the operator can still click the address.
    lIndirizzo->setText("<a href=\"" + indirizzoMappa.toHtmlEscaped() + "\">" + indirizzoMappa.toHtmlEscaped() +
                        "</a>");
    if (!platform::openInBrowser(indirizzoMappa)) {
        main_prg::ScriviLog("### Errore Carichi su Mappa: il browser non ha aperto " + indirizzoMappa);
        main_prg::MostraPassoFallito("Carichi su Mappa",
                                     "Impossibile aprire la mappa nel browser:\r\n" + indirizzoMappa);
        return;
    }
    main_prg::ScriviLog("Carichi su Mappa: Mappa caricata");
}
