/*
 * Shows a reading's photo in a small frameless window that closes on a click or a key press. The
 * constructor builds a header strip with the orientation buttons above a stack of two pages, and
 * MostraLettura() then picks the photo page or the "NO FOTO" page. Clicking an orientation button
 * stores the new setting through foto::ImpostaOrientamento and swaps the button shown.
 */
#include "photos/frm_QuickFoto.h"

#include "photos/Foto_Rapida.h"
#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// 5460 x 5835 twips at 1440 twips per logical inch and 96 dpi.
constexpr int Larghezza = 364, Altezza = 389;
} // namespace

frm_QuickFoto::frm_QuickFoto(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName("frm_QuickFoto");
    // The name its opener's messages give it; with no title bar the header strip shows it.
    setWindowTitle("Quick Foto");
    setFixedSize(Larghezza, Altezza);
    setStyleSheet("frm_QuickFoto { background: #404040; }");
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(creaTestata());
    l->addWidget(creaFoto(), 1);
    // Has to follow creaTestata(), which creates the two buttons it shows or hides.
    aggiornaIcone();
}

QWidget *frm_QuickFoto::creaTestata()
{
    auto *testata = new QWidget(this);
    testata->setObjectName("Testata");
    testata->setAutoFillBackground(true);
    testata->setStyleSheet("#Testata { background: #636369; } QLabel { color: white; }");
    auto *h = new QHBoxLayout(testata);
    lTitolo = aspetto::TitoloSenzaCornice(this, "white", testata);
    h->addWidget(lTitolo);
    Label2 = new QLabel("Cambia orientamento foto ->", testata);
    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btFotoOrr = new QToolButton(testata);
    btFotoOrr->setObjectName("btFotoOrr");
    btFotoOrr->setText("▭");
    btFotoOrr->setToolTip("Orizzontale");
    btFotoVer = new QToolButton(testata);
    btFotoVer->setObjectName("btFotoVer");
    btFotoVer->setText("▯");
    btFotoVer->setToolTip("Verticale");
    h->addWidget(Label2, 1);
    h->addWidget(btFotoOrr);
    h->addWidget(btFotoVer);
    connect(btFotoOrr, &QToolButton::clicked, this, &frm_QuickFoto::btFotoOrr_Click);
    connect(btFotoVer, &QToolButton::clicked, this, &frm_QuickFoto::btFotoVer_Click);
    return testata;
}

// The two pages share the same area. QStackedLayout makes the first widget added current, so "NO
// FOTO" is what appears until MostraLettura() has a photo to show.
QWidget *frm_QuickFoto::creaFoto()
{
    auto *riquadro = new QWidget(this);
    auto *pila = new QStackedLayout(riquadro);
    Label1 = new QLabel("NO FOTO", riquadro);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet("background: #808080; font: bold 24pt;");
    WebFotoMaxi = new QLabel(riquadro);
    WebFotoMaxi->setObjectName("WebFotoMaxi_1");
    WebFotoMaxi->setAlignment(Qt::AlignCenter);
    WebFotoMaxi->installEventFilter(this);
    pila->addWidget(Label1);
    pila->addWidget(WebFotoMaxi);
    return riquadro;
}

// The visible button stands for the current orientation, and clicking it selects the other. With
// "0" btFotoOrr is visible; its click sets "1", after which btFotoVer takes its place. Any other
// value hides both.
void frm_QuickFoto::aggiornaIcone()
{
    btFotoOrr->setVisible(main_prg::orientamento_foto.trimmed() == u"0");
    btFotoVer->setVisible(main_prg::orientamento_foto.trimmed() == u"1");
}

// Empty content and bytes that QPixmap cannot decode both end on the "NO FOTO" page. sequenza is
// set in either case.
void frm_QuickFoto::MostraLettura(const foto::LetturaFoto &l)
{
    sequenza = QString::number(l.sequenza);
    const foto::Contenuto c = foto::CaricaFoto(l, 1, 1);
    QPixmap p;
    // The cast relies on creaFoto() having given the label's parent a QStackedLayout.
    auto *pila = static_cast<QStackedLayout *>(WebFotoMaxi->parentWidget()->layout());
    if (!c.immagine.isEmpty() && p.loadFromData(c.immagine)) {
        // The photo is fitted into 360 x 349 with its proportions kept: 640 x 480 becomes 360 x
        // 270. Smaller photos are enlarged.
        WebFotoMaxi->setPixmap(p.scaled(Larghezza - 4, Altezza - 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        pila->setCurrentWidget(WebFotoMaxi);
    } else {
        pila->setCurrentWidget(Label1);
    }
}

void frm_QuickFoto::btFotoOrr_Click()
{
    impostaOrientamento("1");
}

void frm_QuickFoto::btFotoVer_Click()
{
    impostaOrientamento("0");
}

// The buttons change only if the setting was accepted. The photo on screen is not loaded again.
void frm_QuickFoto::impostaOrientamento(const QString &valore)
{
    const main_prg::AzioneFinestra azione("Orientamento foto", "L'orientamento delle foto non è stato cambiato.");
    if (foto::ImpostaOrientamento(valore))
        aggiornaIcone();
}

void frm_QuickFoto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Placed by us, never by the window manager: without a frame it would be left in a corner.
    main_prg::CentraForm(this);
}

// Presses on the orientation buttons are consumed by the buttons themselves, so changing the
// orientation does not close the window.
void frm_QuickFoto::mousePressEvent(QMouseEvent *)
{
    accept();
}

void frm_QuickFoto::keyPressEvent(QKeyEvent *)
{
    accept();
}

// Installed on the photo label, so a press there closes the window at once. Returning true ends
// the event here; otherwise it would travel up to the dialog and call accept() a second time.
bool frm_QuickFoto::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress) {
        accept();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
