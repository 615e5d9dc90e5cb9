/*
 * Builds the splash window and runs the start-up phases behind it. EseguiFasi shows the window,
 * directs the log and upgrade texts to its labels, and hands itself to avvio::EseguiFasi, which
 * reports back through the Finestra methods for lamps, progress and dialogs. The phases run inside
 * that call, so the labels and lamps are refreshed by hand along the way. The text destinations
 * capture the window and must be removed before it goes away.
 */
#include "startup/frm_autostart.h"

#include "shared/gui/Aspetto.h"
#include "shared/gui/Fuzioni_Controlli.h"
#include "startup/Caricamenti.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

frm_autostart::frm_autostart(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_autostart");
    setWindowTitle("Autostart");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setStyleSheet(aspetto::StileAvvio());
    setFixedSize(520, 230);

    // Widgets are created without a parent: the layouts installed on this window give them one,
    // and the window then deletes them.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    auto *titolo = new QLabel("ZUX 4");
    titolo->setStyleSheet(aspetto::StileTitoloAvvio());
    layout->addWidget(titolo);

    // Hidden from the beginning; Marchio shows it.
    fZemTavrek = new QFrame;
    fZemTavrek->setObjectName("fZemTavrek");
    auto *marchio = new QHBoxLayout(fZemTavrek);
    marchio->setContentsMargins(0, 0, 0, 0);
    marchio->addWidget(new QLabel("DRASSEL"));
    fZemTavrek->hide();
    layout->addWidget(fZemTavrek);

    auto *lampade = new QHBoxLayout;
    lampade->setSpacing(6);
    for (size_t i = 0; i < spie.size(); ++i) {
        spie[i] = new QFrame;
        spie[i]->setObjectName(QString("spie_%1").arg(i));
        spie[i]->setFixedSize(18, 18);
        spie[i]->setStyleSheet(aspetto::StileLampada(false));
        lampade->addWidget(spie[i]);
    }
    lampade->addStretch();
    layout->addLayout(lampade);

    lLog = new QLabel;
    lLog->setObjectName("lLog");
    layout->addWidget(lLog);
    bar = new QProgressBar;
    bar->setObjectName("bar");
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    bar->setFixedHeight(12);
    lBar = new QLabel;
    lBar->setObjectName("lBar");
    auto *riga = new QHBoxLayout;
    riga->addWidget(bar, 1);
    riga->addWidget(lBar);
    layout->addLayout(riga);
    lAggiornamento = new QLabel;
    lAggiornamento->setObjectName("lAggiornamento");
    lAggiornamento->setStyleSheet(aspetto::StileTesto(QStringLiteral("red")));
    layout->addWidget(lAggiornamento);
    layout->addStretch();
    lVersione = new QLabel("(ver. " + main_prg::VersioneProgramma + " del " + main_prg::DataVersioneProgramma + ")");
    lVersione->setObjectName("lVersione");
    lVersione->setStyleSheet(aspetto::StileTesto(QStringLiteral("gray")));
    layout->addWidget(lVersione, 0, Qt::AlignRight);

    // Keeps using `bar` and `lBar` without owning them. As a member it is destroyed before the
    // QWidget base deletes its children, so the two widgets outlive it.
    barra_ = std::make_unique<Fuzioni::BarraAvanzamento>(bar, lBar);
    Fuzioni::AggiornaAvanzamento(bar, lBar, 0, 1);
}

// EseguiFasi removes both destinations on its normal way out; doing it here as well covers an exit
// by exception, after which they would still hold a pointer to this window.
frm_autostart::~frm_autostart()
{
    main_prg::ImpostaDestinazioneLogAvvio(nullptr);
    Versione_e_Aggiornamenti::ImpostaDestinazioneAggiornamento(nullptr);
}

// The services get a plain pointer to the progress helper, which this window goes on owning.
bool frm_autostart::EseguiFasi()
{
    return EseguiFasi(avvio::ServiziProgramma(barra_.get()));
}

bool frm_autostart::EseguiFasi(const avvio::Servizi &servizi)
{
    // The fixed size makes rect() right even before the first show. On an available area of 1920
    // by 1040 at the origin, the centres (959, 519) and (259, 114) put the corner at (700, 405).
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    show();
    raise();
    // The phases do not return to the event loop between steps, so each text is painted at once
    // and pending events are handled here. Other handlers may therefore run in the middle of a
    // phase.
    main_prg::ImpostaDestinazioneLogAvvio([this](const QString &t) {
        lLog->setText(t);
        lLog->repaint();
        QApplication::processEvents();
    });
    Versione_e_Aggiornamenti::ImpostaDestinazioneAggiornamento([this](const QString &t) {
        lAggiornamento->setText(t);
        lAggiornamento->repaint();
        QApplication::processEvents();
    });
    // A copy, as the caller's services are const. The static hook replaces their caption routine
    // only when it has been set.
    avvio::Servizi s = servizi;
    if (AggiornaTitoloMain)
        s.AggiornaTitoloMain = AggiornaTitoloMain;
    // Every result other than Completato comes back as false.
    const bool ok = avvio::EseguiFasi(*this, s) == avvio::Risultato::Completato;
    main_prg::ImpostaDestinazioneLogAvvio(nullptr);
    Versione_e_Aggiornamenti::ImpostaDestinazioneAggiornamento(nullptr);
    hide();
    return ok;
}

bool frm_autostart::CaricaCataloghi()
{
    return caricamenti::CaricaCataloghi();
}
bool frm_autostart::CaricaLetturisti()
{
    return caricamenti::CaricaLetturisti();
}
bool frm_autostart::CaricaUtilizzatori()
{
    return caricamenti::CaricaUtilizzatori();
}
bool frm_autostart::CaricaStrutturaLetture()
{
    return caricamenti::CaricaStrutturaLetture();
}

// Does not touch `lLog`: that label is written by the destination installed in EseguiFasi.
void frm_autostart::Log(const QString &testo)
{
    main_prg::LogAvvio(testo);
}

// Lamps are only ever turned on, and stay lit if the phases run again on the same window. An index
// outside 0 to 8 lights none; the sign is tested before the cast, which would make -1 a huge
// index.
void frm_autostart::Lampada(int indice)
{
    if (indice >= 0 && indice < int(spie.size()))
        spie[size_t(indice)]->setStyleSheet(aspetto::StileLampada(true));
    QApplication::processEvents();
}

void frm_autostart::Avanzamento(qint64 corrente, qint64 totale)
{
    Fuzioni::AggiornaAvanzamento(bar, lBar, int(corrente), int(totale));
}

void frm_autostart::Marchio(bool visibile)
{
    fZemTavrek->setVisible(visibile);
}

// The splash steps aside while the configuration is open and returns whatever the answer. With no
// screen supplied the result is false, as for a refusal.
bool frm_autostart::MostraConfigurazione()
{
    hide();
    const bool ok = ApriConfigurazione && ApriConfigurazione(this);
    show();
    return ok;
}

// Does nothing when no window has been supplied, and the caller is not told.
void frm_autostart::MostraPersonalizzaGriglia()
{
    if (ApriPersonalizzaGriglia)
        ApriPersonalizzaGriglia(this);
}
