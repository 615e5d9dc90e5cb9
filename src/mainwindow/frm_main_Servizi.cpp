// The frames of the main window's deliveries and checks (distances, photo check, extracts), the
// quick photo and the photo orientation buttons, and the timers of the photo and OCR checks and of
// the periodic readings file.

#include "mainwindow/Consegne_Bruv.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "mainwindow/services/Controlli_Foto.h"
#include "photos/Foto_Rapida.h"
#include "platform/gui/FlexGrid.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Clicks and double-clicks on the labels that act as commands.
class ClicEtichetta : public QObject {
public:
    ClicEtichetta(QObject *parent, std::function<void()> clic, std::function<void()> doppio)
        : QObject(parent), clic_(std::move(clic)), doppio_(std::move(doppio))
    {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && clic_)
            clic_();
        else if (e->type() == QEvent::MouseButtonDblClick && doppio_)
            doppio_();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> clic_, doppio_;
};

QFrame *cornice(QWidget *parent, const char *nome, const QString &titolo)
{
    auto *f = new QFrame(parent);
    f->setObjectName(nome);
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    f->setWindowTitle(titolo);
    f->hide();
    return f;
}

QPushButton *pulsante(QWidget *parent, const char *nome, const QString &testo)
{
    auto *b = new QPushButton(testo, parent);
    b->setObjectName(nome);
    return b;
}

// A panel takes the focus as it opens, unless one of its controls already has it: the operator meets
// it with the keys, and its Escape (which works only with the focus inside) closes it at once.
class FuocoAllApertura : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            if (auto *pannello = qobject_cast<QWidget *>(o)) {
                const QWidget *attuale = QApplication::focusWidget();
                if (!attuale || !pannello->isAncestorOf(attuale))
                    primoControllo(pannello)->setFocus(Qt::OtherFocusReason);
            }
        return QObject::eventFilter(o, e);
    }

private:
    // The first control of the panel that takes the focus from the keys; the panel itself when none.
    static QWidget *primoControllo(QWidget *pannello)
    {
        for (QWidget *w = pannello->nextInFocusChain(); w && w != pannello; w = w->nextInFocusChain())
            if (pannello->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(pannello) &&
                w->isEnabled())
                return w;
        pannello->setFocusPolicy(Qt::StrongFocus);
        return pannello;
    }
};

// Escape closes the panel as its own exit button does, wherever the focus is inside it; the panel
// takes the focus as it opens.
void chiudeConEsc(QFrame *pannello, frm_main *finestra, void (frm_main::*esci)())
{
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), pannello);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(esc, &QShortcut::activated, finestra, esci);
    pannello->installEventFilter(new FuocoAllApertura(pannello));
}

void colora(QLabel *l, const QColor &c)
{
    l->setStyleSheet("background-color: " + c.name() + ";");
}

} // namespace

void frm_main::creaCorniciServizi()
{
    // The distances list.
    frKm = cornice(centralWidget(), "frKm", " Distanze chilometriche ");
    auto *vk = new QVBoxLayout(frKm);
    vk->addWidget(new QLabel(" Distanze chilometriche ", frKm));
    grdKm = new platform::FlexGrid(frKm);
    grdKm->setObjectName("grdKm");
    grdKm->setCols(10);
    const QStringList intestazioni = {"Comune",
                                      "Località",
                                      "Indirizzo",
                                      "Civ.",
                                      "Data",
                                      "Ora",
                                      "Latitudine",
                                      "Longitudine",
                                      "distanza in metri",
                                      "totale metri percorsi"};
    const QStringList chiavi = {"comune", "localita", "indirizzo", "civico", "data", "ora", "latitudine", "", "", ""};
    const int larghezze[] = {1995, 2505, 3495, 495, 1395, 1095, 1800, 1800, 1995, 1995};
    for (int c = 0; c < 10; ++c) {
        grdKm->setTextMatrix(0, c, intestazioni[c]);
        grdKm->setColKey(c, chiavi[c]);
        grdKm->setColWidth(c, larghezze[c]);
    }
    vk->addWidget(grdKm, 1);
    auto *hk = new QHBoxLayout;
    cKmSalva = pulsante(frKm, "cKmSalva", "Salva in xls");
    cKmEsci = pulsante(frKm, "cKmEsci", "Esci");
    hk->addStretch(1);
    hk->addWidget(cKmSalva);
    hk->addWidget(cKmEsci);
    vk->addLayout(hk);
    connect(cKmSalva, &QPushButton::clicked, this, &frm_main::cKmSalva_Click);
    connect(cKmEsci, &QPushButton::clicked, this, &frm_main::cKmEsci_Click);
    chiudeConEsc(frKm, this, &frm_main::cKmEsci_Click);

    // The progress of the per-photo check.
    frmFotomancanti = cornice(centralWidget(), "frmFotomancanti", " Verifica foto mancanti");
    auto *vf = new QVBoxLayout(frmFotomancanti);
    ltitolofrm = new QLabel(frmFotomancanti);
    ltitolofrm->setObjectName("ltitolofrm");
    lstatofrm = new QLabel(frmFotomancanti);
    lstatofrm->setObjectName("lstatofrm");
    vf->addWidget(new QLabel(" Verifica foto mancanti", frmFotomancanti));
    vf->addWidget(ltitolofrm);
    vf->addWidget(lstatofrm);

    // The extracts of one client family.
    frmExportEsitoTentativi =
        cornice(centralWidget(), "frmExportEsitoTentativi", " Export file esito tentativi Sombrel ");
    auto *ve = new QGridLayout(frmExportEsitoTentativi);
    auto *titolo = new QLabel(frmExportEsitoTentativi);
    titolo->setObjectName("lTitoloExportEsitoTentativi");
    ve->addWidget(titolo, 0, 0, 1, 6);
    ve->addWidget(new QLabel("ente selezionato", frmExportEsitoTentativi), 1, 0);
    cEnteSombrel = new QComboBox(frmExportEsitoTentativi);
    cEnteSombrel->setObjectName("cEnteSombrel");
    cEnteSombrel->setPlaceholderText("Scegliere l'ente");
    ve->addWidget(cEnteSombrel, 1, 1, 1, 5);
    ve->addWidget(new QLabel("con data lettura compresa dal", frmExportEsitoTentativi), 2, 0);
    lDataExport1 = new QLabel(frmExportEsitoTentativi);
    lDataExport1->setObjectName("lDataExport1");
    lDataExport2 = new QLabel(frmExportEsitoTentativi);
    lDataExport2->setObjectName("lDataExport2");
    auto *data1 = pulsante(frmExportEsitoTentativi, "btCambiaData1", ":::");
    auto *data2 = pulsante(frmExportEsitoTentativi, "btCambiaData2", ":::");
    data1->setFixedWidth(40);
    data2->setFixedWidth(40);
    ve->addWidget(lDataExport1, 2, 1);
    ve->addWidget(data1, 2, 2);
    ve->addWidget(new QLabel("al", frmExportEsitoTentativi), 2, 3);
    ve->addWidget(lDataExport2, 2, 4);
    ve->addWidget(data2, 2, 5);
    ve->addWidget(new QLabel("NB: l'estrazione opera solo su letture allo stato SPE", frmExportEsitoTentativi), 3, 0, 1,
                  6);
    griglia_esitisombrel = new platform::FlexGrid(frmExportEsitoTentativi);
    griglia_esitisombrel->setObjectName("griglia_esitisombrel");
    ve->addWidget(griglia_esitisombrel, 4, 0, 1, 6);
    auto *esporta = pulsante(frmExportEsitoTentativi, "Command20", "Esporta");
    auto *uscita = pulsante(frmExportEsitoTentativi, "Command60", "Uscita");
    ve->addWidget(esporta, 5, 4);
    ve->addWidget(uscita, 5, 5);
    connect(data1, &QPushButton::clicked, this, &frm_main::btCambiaData1_Click);
    connect(data2, &QPushButton::clicked, this, &frm_main::btCambiaData2_Click);
    connect(esporta, &QPushButton::clicked, this, &frm_main::Command20_Click);
    connect(uscita, &QPushButton::clicked, this, &frm_main::Command60_Click);
    chiudeConEsc(frmExportEsitoTentativi, this, &frm_main::Command60_Click);

    // The missing-notice frame's close button.
    cChiudiPreavvisi = pulsante(frmPreavvismancanti, "cChiudiPreavvisi", "Chiudi");
    if (frmPreavvismancanti->layout())
        frmPreavvismancanti->layout()->addWidget(cChiudiPreavvisi);
    connect(cChiudiPreavvisi, &QPushButton::clicked, this, &frm_main::cChiudiPreavvisi_Click);

    // Work-order panel: the copy to the photo-readings site and the staircase repair.
    btWeb = pulsante(this, "btWeb", "Web");
    btWeb->setToolTip("Invia le letture della lavorazione selezionata al sito fotoletture");
    Stretto(btWeb);
    connect(btWeb, &QPushButton::clicked, this, &frm_main::btWeb_Click);
    Command1 = pulsante(this, "Command1", "Recupera ScaPiaInt da file");
    connect(Command1, &QPushButton::clicked, this, &frm_main::Command1_Click);
    if (QLayout *l = btOut->parentWidget() ? btOut->parentWidget()->layout() : nullptr) {
        l->addWidget(btWeb);
        l->addWidget(Command1);
    }

    if (lFoto->text().isEmpty())
        lFoto->setText("FOTO");
    lFoto->installEventFilter(new ClicEtichetta(this, nullptr, [this] { lFoto_DblClick(); }));
    lOCR->installEventFilter(new ClicEtichetta(
        this, [this] { lOCR_Click(); }, nullptr));
}

void frm_main::MostraFotoDiretta(int)
{
    if (!Griglia->isVisible())
        return;
    if (Griglia->SelectedRows() == 0) {
        main_prg::MostraMessaggio("!", "Quick Foto",
                                  "Prego selezionare un record lettura dalla griglia e ripetere il comando CTRL+\\");
        return;
    }
    if (Griglia->SelectedRows() > 1) {
        main_prg::MostraMessaggio(
            "!", "Quick Foto", "Prego selezionare UN SOLO record lettura dalla griglia e ripetere il comando CTRL+\\");
        return;
    }
    const int riga = Griglia->SelectedRow(0);
    if (riga < 1 || !foto::ApriFotoRapida)
        return;
    const int colId = Griglia->ColIndex("id");
    const std::optional<foto::LetturaFoto> l =
        colId >= 0 ? foto::LetturaDaId(Griglia->TextMatrix(riga, colId).toLongLong()) : std::nullopt;
    if (!l) {
        main_prg::MostraMessaggio("!", "Quick Foto", "La lettura selezionata non è stata trovata");
        return;
    }
    foto::ApriFotoRapida(*l);
}

void frm_main::btFotoOrr_Click()
{
    const main_prg::AzioneFinestra azione(QStringLiteral("Foto"),
                                          QStringLiteral("L'orientamento delle foto non è stato salvato"));
    // The buttons show the stored orientation: a failed save leaves them as they were.
    if (!foto::ImpostaOrientamento("1"))
        return;
    btFotoOrr->hide();
    btFotoVer->show();
}

void frm_main::btFotoVer_Click()
{
    const main_prg::AzioneFinestra azione(QStringLiteral("Foto"),
                                          QStringLiteral("L'orientamento delle foto non è stato salvato"));
    // The buttons show the stored orientation: a failed save leaves them as they were.
    if (!foto::ImpostaOrientamento("0"))
        return;
    btFotoOrr->show();
    btFotoVer->hide();
}

QStringList frm_main::VerificaPreavvisiMancanti()
{
    return {};
}

void frm_main::Timer_verifica_foto_Timer()
{
    if (verifica_foto == 0)
        Timer_verifica_foto->setInterval(60000);
    const int vecchio = verifica_foto++;
    // Counted at the first tick and then once an hour.
    if (vecchio != 0 && verifica_foto <= 60)
        return;
    qint64 totale = 0;
    if (!controllifoto::ContaMancanti(totale))
        return;
    colora(lFoto, totale > 0 ? QColor(255, 0, 0) : QColor(0, 255, 0));
    verifica_foto = 1;
}

void frm_main::Timer_verifica_ocr_Timer()
{
    // The first check at the first tick, then every tenth tick of a minute.
    if (contatore_ocr == 0) {
        lOCR_Click();
        Timer_verifica_ocr->setInterval(60000);
    }
    ++contatore_ocr;
    if (contatore_ocr > 10) {
        lOCR_Click();
        contatore_ocr = 1;
    }
}

void frm_main::Timer_Produzione_Spontanea_File_Letture_Timer()
{
    if (produzioneBruvInCorso_)
        return;
    const QString valore = main_prg::TIMER_PRODUZIONE_FILE_LETTURE;
    bruv::Pianificazione p;
    int fase = 0;
    if (!bruv::LeggiPianificazione(valore, p, fase)) {
        main_prg::ScriviLog("### Errore imprevisto nel controllo timer spedizione spontanea letture alla fase [ " +
                            QString::number(fase) + " ] err[ valore non valido: " + valore + " ]");
        return;
    }
    if (!bruv::ProduzioneDovuta(p, QDateTime::currentDateTime()))
        return;
    // The timer waits while a failure is told: the box does not come back at every tick.
    const bool attivo = Timer_Produzione_Spontanea_File_Letture->isActive();
    Timer_Produzione_Spontanea_File_Letture->stop();
    {
        // The production is a run of its own: nobody pressed for it, so a failed step is told once.
        const QString titolo = QStringLiteral("Creazione file Letture BRUV");
        const main_prg::AzioneFinestra azione(titolo, QStringLiteral("Il file delle letture non è stato creato"));
        // This session waits for the next time whatever happens. The stored time moves on first and
        // is put back when the file was not made, so that the next start makes it.
        main_prg::TIMER_PRODUZIONE_FILE_LETTURE = bruv::NuovoValore(valore, QDateTime::currentDateTime());
        const auto salva = [](const QString &v, QString &errore) {
            return main_prg::ScriviImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "TIMER_PRODUZIONE_FILE_LETTURE",
                                                v, errore);
        };
        QString errore;
        if (!salva(main_prg::TIMER_PRODUZIONE_FILE_LETTURE, errore)) {
            main_prg::MostraMessaggio("#", titolo,
                                      "Il file delle letture non è stato creato: l'ora della produzione non si è "
                                      "potuta scrivere nelle impostazioni.\n[ " +
                                          errore + " ]");
        } else {
            PRODUZIONE_FILE_LETTURE_BRUV();
            if (azione.Fallita() && !salva(valore, errore))
                main_prg::MostraMessaggio("#", titolo,
                                          "L'ora della produzione non è tornata quella di prima: il file non creato "
                                          "sarà creato all'ora della prossima produzione.\n[ " +
                                              errore + " ]");
        }
    }
    if (attivo)
        Timer_Produzione_Spontanea_File_Letture->start();
}
