/*
 * Runs the dialog that prepares a client's photo set: it shows the current work order and its
 * shipments, takes the user's choice and starts the run. The constructor builds and connects the
 * widgets; the first showing starts a one-shot timer whose slot loads the data and enables the run
 * button if the source photos can be reached. A run clears old results, then goes to a server job,
 * the server's pages, the web tranches or the local set, chosen by the pair key and two flags.
 * `stato` carries mode, limit and selection between methods, while the client name is read back
 * from the header grid, which must therefore be filled first.
 */
#include "photos/photoset/frm_GeneraFotoPerEnte.h"

#include "photos/gui/Aspetto_Foto.h"
#include "photos/photoset/FotoEnte_Apertura.h"
#include "photos/photoset/FotoEnte_Destinazione.h"
#include "photos/photoset/FotoEnte_Indicatori.h"
#include "photos/photoset/FotoEnte_Instradamento.h"
#include "photos/photoset/FotoEnte_Job.h"
#include "photos/photoset/FotoEnte_Nomi.h"
#include "photos/photoset/FotoEnte_Selezione.h"
#include "photos/photoset/FotoEnte_UnaTantum.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Interruzioni.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/readings/Funzioni_Enti_Cartoline.h"
#include "shared/tables/Cartelle_Appalti.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/windows/Fuzioni_Input.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The rows of the header grid (its first grid row is the hidden caption row).
enum RigaInfo { Ente = 1, Lavorazione, Sorgente, Destinazione, LimiteZip };
// Used by both fill methods, for a read that failed as well as for one that found no rows.
const QString NessunInvio = QStringLiteral("Non ci sono invii per questa lavorazione");
const QString Bloccato = QStringLiteral("Processo bloccato");

// True, with the box shown, when the run would copy local photos from a folder that is not there.
bool senzaCartellaSorgente(bool webServices, bool suWeb, const QString &sorgente)
{
    // The flags are tested first, so the folder is looked up only when the run depends on it.
    if (webServices || suWeb || Fuzioni::EsisteCartella(sorgente))
        return false;
    main_prg::MostraMessaggio("!", Bloccato,
                              "Non esiste la tabella foto locale. Prego scaricare la cartella foto FTP di questa "
                              "lavorazione con il Filezilla");
    return true;
}

// Builds a grid with whole-row, multiple selection. The titles are joined with '|' into one format
// string, so no title may contain that character. Widths are handed over undivided, unlike the
// fixed sizes elsewhere in this window, which are divided by 15. Keys are optional; columns that
// are looked up through ColIndex need one.
platform::FlexGrid *griglia(QWidget *parent, const char *nome, const QStringList &intestazioni,
                            const QList<int> &larghezze, const QStringList &chiavi = {})
{
    auto *g = new platform::FlexGrid(parent);
    g->setObjectName(nome);
    g->FormatString(intestazioni.join('|'));
    for (int c = 0; c < larghezze.size(); ++c)
        g->setColWidth(c, larghezze[c]);
    for (int c = 0; c < chiavi.size(); ++c)
        g->setColKey(c, chiavi[c]);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return g;
}

// Turns bold the cells from the keyed column to the last one: in both shipment grids "foto" is
// column 5, so columns 5 and 6. The font belongs to the cell items, so this must run after the
// rows are added. A negative index for the key leaves the grid as it is.
void grassettoDa(platform::FlexGrid *g, const QString &chiave)
{
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = g->ColIndex(chiave); c >= 0 && c < g->columnCount(); ++c)
            if (QTableWidgetItem *i = g->item(r, c)) {
                QFont f = i->font();
                f.setBold(true);
                i->setFont(f);
            }
}

QLabel *etichetta(QWidget *parent, const char *nome, const QString &testo)
{
    auto *l = new QLabel(testo, parent);
    l->setObjectName(nome);
    return l;
}

} // namespace

frm_GeneraFotoPerEnte::frm_GeneraFotoPerEnte(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName("frm_GeneraFotoPerEnte");
    setWindowTitle("GENERA FILE E FOTO PER ENTE");
    // Sizes in twips, 15 to the pixel: 15240 / 15 = 1016 wide, 9720 / 15 = 648 high.
    setFixedSize(15240 / 15, 9720 / 15);
    aspetto_foto::FondoScuro(this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(creaTestata());
    v->addWidget(creaSelezione(), 37);
    v->addWidget(creaRisultati(), 55);
    // Must follow the three builders, since it connects the widgets they create.
    collega();
    main_prg::CentraForm(this);
    // Set before the window can be shown, because TimerApertura_Timer tests it when deciding
    // whether the source folder is needed.
    stato.web_services_foto = foto::WebServicesFoto(main_prg::Azienda);
}

void frm_GeneraFotoPerEnte::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog gets a show event each time it is shown again; the flag keeps the loading, and its
    // message boxes, to the first.
    if (!aperta_) {
        aperta_ = true;
        TimerApertura->start();
    }
}

QWidget *frm_GeneraFotoPerEnte::creaTestata()
{
    auto *f = new QFrame(this);
    auto *h = new QHBoxLayout(f);
    h->setContentsMargins(4, 2, 4, 2);
    Label15 = etichetta(f, "Label15", "GENERA FILE E FOTO PER ENTE");
    Label15->setStyleSheet(aspetto_foto::StileTitolo());
    btGenera = new QPushButton("Genera", f);
    btGenera->setObjectName("btGenera");
    // Stays disabled until TimerApertura_Timer has loaded the data and found the source usable.
    btGenera->setEnabled(false);
    bar = new QProgressBar(f);
    bar->setObjectName("bar");
    bar->setFixedWidth(7950 / 15);
    bar->setTextVisible(false);
    lImportazione = etichetta(f, "lImportazione", "...");
    btEsci = new QPushButton("x", f);
    btEsci->setObjectName("btEsci");
    btEsci->setFixedWidth(28);
    h->addWidget(Label15);
    h->addWidget(btGenera);
    h->addWidget(bar);
    h->addWidget(lImportazione, 1);
    h->addWidget(btEsci);
    TimerApertura = new QTimer(this);
    TimerApertura->setObjectName("TimerApertura");
    // The short single delay lets the window appear before the slot starts its reads and any
    // message box.
    TimerApertura->setInterval(200);
    TimerApertura->setSingleShot(true);
    return f;
}

QWidget *frm_GeneraFotoPerEnte::creaSelezione()
{
    auto *f = new QFrame(this);
    auto *v = new QVBoxLayout(f);
    v->setContentsMargins(0, 0, 0, 0);
    griglia_info = griglia(f, "griglia_info", {"", ""}, {4005, 19995});
    griglia_info->setSelectionMode(QAbstractItemView::SingleSelection);
    // The hidden caption row plus the five rows of RigaInfo, numbered 1 to 5.
    griglia_info->setRows(6);
    griglia_info->horizontalHeader()->hide(); // after setRows, which shows the caption row again
    griglia_info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    griglia_info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QStringList etichette = {"ente", "lavorazione     ", "cartella foto SORGENTE", "cartella foto DESTINAZIONE",
                                   "crea ZIP limitati a questo numero di foto"};
    // The labels must keep the order of RigaInfo: index 0 lands on row 1 (Ente), index 4 on row 5
    // (LimiteZip).
    for (int r = 0; r < etichette.size(); ++r)
        griglia_info->setTextMatrix(Ente + r, 0, etichette[r]);
    griglia_info->verticalHeader()->setDefaultSectionSize(17);
    // Five rows of 17 pixels and 4 for the border make 89. With both scroll bars off, a row beyond
    // that height could not be reached.
    griglia_info->setFixedHeight(5 * 17 + 4);
    // A child of the viewport, so it floats over the cells. It starts at x 246 and is 17 wide,
    // ending inside the first column (4005 / 15 = 267); y 19 puts it on the second visible row,
    // the work order's.
    btInteraLav = new QToolButton(griglia_info->viewport());
    btInteraLav->setObjectName("btInteraLav");
    btInteraLav->setToolTip("Considera l'intera lavorazione");
    btInteraLav->setGeometry(3690 / 15, 17 + 2, 255 / 15, 210 / 15);

    // The keys are what the other methods use to find columns, so a title may change freely while
    // a key may not. The order of the columns must match the values joined in
    // AggiornaGrigliaInvii.
    Griglia_invii =
        griglia(f, "Griglia_invii",
                {"id", "file", "righe intestazione", "invio", "n° letture", "FOTO RILEVATE", "FOTO ELABORATE"},
                {750, 3075, 4320, 1290, 1500, 1785, 2460},
                {"id", "file", "righe_intestazione", "invio", "letture", "foto", "elaborate"});
    griglia_lavorazione =
        griglia(f, "griglia_lavorazione",
                {"id", "progressivo", "lavorazione", "invio", "n° letture", "FOTO RILEVATE", "FOTO ELABORATE"},
                {750, 2265, 5040, 960, 1500, 1785, 3240},
                {"id", "progressivo", "lavorazione", "invio", "letture", "foto", "elaborate"});
    // One grid is visible at a time, yet both are filled at opening, so changing mode needs no new
    // read.
    pilaInvii_ = new QStackedWidget(f);
    pilaInvii_->addWidget(Griglia_invii);
    pilaInvii_->addWidget(griglia_lavorazione);
    v->addWidget(griglia_info);
    v->addWidget(pilaInvii_, 1);
    return f;
}

QWidget *frm_GeneraFotoPerEnte::creaRisultati()
{
    auto *f = new QFrame(this);
    auto *g = new QGridLayout(f);
    g->setContentsMargins(0, 0, 0, 0);
    auto *risultati = new QWidget(f);
    auto *v = new QVBoxLayout(risultati);
    v->setContentsMargins(0, 0, 0, 0);
    griglia_foto = griglia(risultati, "griglia_foto", {"foto zux", "foto ente"}, {7395, 7500});
    lFotoElaborate = etichetta(risultati, "lFotoElaborate", "foto generate: 0");
    lZip = etichetta(risultati, "lZip", "");
    lZip->setAlignment(Qt::AlignCenter);
    griglia_errori = griglia(risultati, "griglia_errori", {"Lista Errori", ""}, {13605, 1290}, {"", "invio"});
    lErrori = etichetta(risultati, "lErrori", "errori: 0");
    lErrori->setAlignment(Qt::AlignRight);
    lpercorsofoto = etichetta(risultati, "lpercorsofoto", "");
    lpercorsofoto->setAlignment(Qt::AlignCenter);
    // Two gauges beside the count: the frame, its inner frame 735 twips high, and the bar in it.
    const auto indicatore = [risultati](const char *nome, const char *interno, const char *barra, const char *colore,
                                        QFrame *&dentro, QFrame *&barretta) {
        // The caller's two pointers are set through the reference parameters, while the outer
        // frame is returned, hidden. With a height of 735 twips the inner frame is 49 pixels high
        // and the outer one 55, leaving 3 on each side.
        auto *cornice = new QFrame(risultati);
        cornice->setObjectName(nome);
        cornice->setFrameShape(QFrame::Panel);
        cornice->setFrameShadow(QFrame::Sunken);
        cornice->setFixedSize(22, foto::AltezzaIndicatore / 15 + 6);
        dentro = new QFrame(cornice);
        dentro->setObjectName(interno);
        dentro->setGeometry(3, 3, 16, foto::AltezzaIndicatore / 15);
        dentro->setStyleSheet("background-color: rgb(255, 255, 255);");
        barretta = new QFrame(dentro);
        barretta->setObjectName(barra);
        barretta->setStyleSheet(QString("background-color: %1;").arg(QLatin1String(colore)));
        barretta->setGeometry(0, 0, 16, foto::AltezzaIndicatore / 15);
        cornice->hide();
        return cornice;
    };
    f1x = indicatore("f1x", "f111", "f1", "rgb(255, 128, 128)", f111, f1);
    f2x = indicatore("f2x", "f222", "f2", "rgb(0, 192, 0)", f222, f2);
    // Height zero at the lower edge, so this bar fills upwards, whereas `f1` keeps the full height
    // it was built with.
    f2->setGeometry(0, foto::AltezzaIndicatore / 15, 16, 0); // nothing done yet
    auto *riga = new QHBoxLayout;
    riga->addWidget(f1x);
    riga->addWidget(f2x);
    riga->addWidget(lFotoElaborate);
    riga->addWidget(lZip, 1);
    auto *righe = new QHBoxLayout;
    righe->addWidget(lpercorsofoto, 1);
    righe->addWidget(lErrori);
    v->addWidget(griglia_foto, 3);
    v->addLayout(riga);
    v->addWidget(griglia_errori, 2);
    v->addLayout(righe);
    griglia_singola =
        griglia(risultati, "griglia_singola", {"foto", "data", "ora"}, {10995, 1830, 2175}, {"foto", "data", "ora"});
    griglia_singola->hide();

    frameScarichiWeb = new QFrame(f);
    frameScarichiWeb->setObjectName("frameScarichiWeb");
    frameScarichiWeb->setAutoFillBackground(true);
    auto *w = new QVBoxLayout(frameScarichiWeb);
    Label2 =
        etichetta(frameScarichiWeb, "Label2", "Link archivi creati da selezionare, copiare ed incollare dove serve");
    Label2->setStyleSheet(aspetto_foto::StileIntestazioneLink());
    tscarichidaweb = new QPlainTextEdit(frameScarichiWeb);
    tscarichidaweb->setObjectName("tscarichidaweb");
    tscarichidaweb->setStyleSheet(aspetto_foto::StileTestoLink());
    w->addWidget(Label2);
    w->addWidget(tscarichidaweb, 1);
    frameScarichiWeb->hide();
    g->addWidget(risultati, 0, 0);
    // Shares the cell of the results, over which it lies when shown. The filled background keeps
    // the grids beneath from showing through, and btGenera_Click raises it to the front.
    g->addWidget(frameScarichiWeb, 0, 0, Qt::AlignTop);
    frameScarichiWeb->setMinimumHeight(2655 / 15);
    return f;
}

void frm_GeneraFotoPerEnte::collega()
{
    connect(TimerApertura, &QTimer::timeout, this, &frm_GeneraFotoPerEnte::TimerApertura_Timer);
    connect(btInteraLav, &QToolButton::clicked, this, &frm_GeneraFotoPerEnte::btInteraLav_Click);
    connect(btEsci, &QPushButton::clicked, this, &frm_GeneraFotoPerEnte::btEsci_Click);
    connect(btGenera, &QPushButton::clicked, this, &frm_GeneraFotoPerEnte::btGenera_Click);
    // The signal counts visible table rows from 0, the grid counts the hidden caption as row 0. A
    // double click on the fifth line arrives as 4 and becomes 5, LimiteZip. The row must be set
    // first because the handler reads Row().
    connect(griglia_info, &QTableWidget::cellDoubleClicked, this,
            [this](int riga, int) { griglia_info->setRow(riga + 1), griglia_info_DblClick(); });
}

// Loads what the window shows, once. The client must be in the header grid before
// AggiornaGrigliaInvii runs, since that method takes it from there.
void frm_GeneraFotoPerEnte::TimerApertura_Timer()
{
    TimerApertura->stop();
    stato.ConsideraInteraLavorazione = foto::LeggiModalitaInteraLavorazione();
    // The mode read is written back: a store that held none holds the per-file one from now on.
    (void)foto::SalvaModalitaInteraLavorazione(stato.ConsideraInteraLavorazione);
    Refresh_Griglie();
    btGenera->setEnabled(false);
    stato.ZIP_LIMITE_FOTO = foto::LeggiLimiteZip();
    griglia_info->setTextMatrix(Lavorazione, 1, foto::DescrizioneLavorazioneCorrente());
    const QString sorgente = foto::CartellaFotoSorgente();
    griglia_info->setTextMatrix(Sorgente, 1, sorgente);
    const QString ente = foto::EnteLavorazioneCorrente();
    griglia_info->setTextMatrix(Ente, 1, ente);
    griglia_info->setTextMatrix(LimiteZip, 1, QString::number(stato.ZIP_LIMITE_FOTO));
    AggiornaGrigliaInvii();
    AggiornaGrigliaLavorazione();
    stato.rinominafoto_suweb = Funzioni_Enti::EsisteConfigFotoXml(ente);
    // Leaving here keeps the window open with its data visible but the run button disabled.
    if (senzaCartellaSorgente(stato.web_services_foto, stato.rinominafoto_suweb, sorgente))
        return;
    btGenera->setEnabled(true);
}

// Makes the same test as the opening, but reads its three inputs afresh, so it depends on neither
// `stato` nor a filled grid. When the answer is false the user has already seen the box.
bool frm_GeneraFotoPerEnte::ControllaApertura()
{
    return !senzaCartellaSorgente(foto::WebServicesFoto(main_prg::Azienda),
                                  Funzioni_Enti::EsisteConfigFotoXml(foto::EnteLavorazioneCorrente()),
                                  foto::CartellaFotoSorgente());
}

void frm_GeneraFotoPerEnte::Refresh_Griglie()
{
    const bool intera = stato.ConsideraInteraLavorazione;
    btInteraLav->setStyleSheet(
        aspetto_foto::StileInterruttore(intera ? aspetto_foto::ModoAcceso : aspetto_foto::ModoSpento));
    pilaInvii_->setCurrentWidget(intera ? griglia_lavorazione : Griglia_invii);
    griglia_lavorazione->viewport()->update();
    // Repaints at once, but also delivers waiting clicks and timers, so handlers may run inside
    // this call. Callers should have `stato` settled before they come here, as btInteraLav_Click
    // does.
    QCoreApplication::processEvents();
}

void frm_GeneraFotoPerEnte::AggiornaGrigliaInvii()
{
    // Keeps just the caption row, so a reload never adds to old rows, and a failed read leaves the
    // grid empty.
    Griglia_invii->setRows(1);
    const auto righe = foto::LeggiInviiFile(main_prg::LavorazioneCorrente, griglia_info->TextMatrix(Ente, 1));
    if (!righe || righe->isEmpty()) {
        main_prg::MostraMessaggio("!", Bloccato, NessunInvio);
        return;
    }
    // Six values for seven columns: "elaborate" gets nothing here. Tabs separate the cells, so a
    // tab inside a value would shift those after it.
    for (const foto::InvioFile &r : *righe)
        Griglia_invii->AddItem(QStringList{r.id, r.file, r.righe_intestazione, r.invio, r.letture, r.foto}.join('\t'));
    grassettoDa(Griglia_invii, "foto");
}

void frm_GeneraFotoPerEnte::AggiornaGrigliaLavorazione()
{
    griglia_lavorazione->setRows(1);
    const auto righe = foto::LeggiInviiLavorazione(main_prg::LavorazioneCorrente, main_prg::Azienda);
    if (!righe || righe->isEmpty()) {
        main_prg::MostraMessaggio("!", Bloccato, NessunInvio);
        return;
    }
    // The first three cells are the same on every row, taken from the current work order; the rows
    // differ by shipment.
    for (const foto::InvioLavorazione &r : *righe)
        griglia_lavorazione->AddItem(QStringList{main_prg::IdLavorazioneCorrente, main_prg::LavorazioneCorrente,
                                                 main_prg::NomeLavorazioneCorrente, r.invio, r.letture, r.foto}
                                         .join('\t'));
    grassettoDa(griglia_lavorazione, "foto");
}

// Switches between choosing one file and choosing from the whole work order. The grids are
// swapped, not reloaded.
void frm_GeneraFotoPerEnte::btInteraLav_Click()
{
    const main_prg::AzioneFinestra azione("Modalità foto", "La modalità non è stata cambiata.");
    // The mode changes only once stored: the next opening finds what the window shows.
    if (!foto::SalvaModalitaInteraLavorazione(!stato.ConsideraInteraLavorazione))
        return;
    stato.ConsideraInteraLavorazione = !stato.ConsideraInteraLavorazione;
    Refresh_Griglie();
}

void frm_GeneraFotoPerEnte::griglia_info_DblClick()
{
    // The limit is the one header row that can be edited; a double click on the others does
    // nothing.
    if (griglia_info->Row() != LimiteZip)
        return;
    const main_prg::AzioneFinestra azione("Numero limite di foto nei zip", "Il limite non è stato cambiato.");
    const QString risposta =
        Fuzioni::ChiediInput("N", "Numero limite di foto nei zip", "Limite:", QString::number(stato.ZIP_LIMITE_FOTO));
    const std::optional<qint32> limite = foto::LimiteDaRisposta(risposta);
    if (!limite)
        return;
    // Stored before it is shown, so when the answer gives no limit or saving fails, `stato` and
    // the grid both keep the old one.
    if (!foto::SalvaLimiteZip(*limite))
        return;
    stato.ZIP_LIMITE_FOTO = *limite;
    griglia_info->setTextMatrix(LimiteZip, 1, QString::number(*limite));
}

void frm_GeneraFotoPerEnte::btEsci_Click()
{
    if (main_prg::MostraMessaggio("?", "Uscita", "Sicuro di voler uscire?"))
        accept();
}

// Forgets the previous run's counts, copied photos and result rows. The shipment grids are not
// touched, since the run about to start reads its selection from them.
void frm_GeneraFotoPerEnte::azzeraRisultati()
{
    stato.Conta_Errori = 0;
    stato.foto_generate = 0;
    stato.copiate.clear();
    griglia_singola->setRows(1);
    griglia_errori->setRows(1);
    griglia_foto->setRows(1);
}

void frm_GeneraFotoPerEnte::btGenera_Click()
{
    // The photo set is a run: a statement of it that fails keeps its closing from telling success.
    const main_prg::CorsaUnMessaggio corsa;
    // Lives outside the lambda and is captured by reference, so after a failure it still tells
    // which step was reached. FotoWebATranche and EseguiInsiemeLocale receive it too.
    int fase = 0;
    stato.nome_file_zip_NORB.clear();
    frameScarichiWeb->hide();
    // A return inside the lambda ends the run quietly, and execution goes on to the test of `fine`
    // below. A Guasto, such as the one contaDaFare throws, shows up there as `guasto`.
    const interruzioni::Fine fine = interruzioni::Esegui([&] {
        fase = 1;
        azzeraRisultati();
        fase = 2;
        const QString chiave = foto::ChiaveCoppia(main_prg::Azienda, griglia_info->TextMatrix(Ente, 1));
        // Keys that need no checks skip both the selection test and the server job.
        if (!foto::ChiaveSenzaControlli(chiave)) {
            fase = 3;
            if (!esiti::Mostra(foto::ControllaSelezione(stato.ConsideraInteraLavorazione, Griglia_invii->SelectedRows(),
                                                        griglia_lavorazione->SelectedRows())))
                return;
            if (foto::ChiaveJob(chiave)) {
                EsportaFotoLettureLaravel();
                // The link is shown for this one company, and only when the job has supplied one.
                if (main_prg::Azienda.toUpper() == "SOMBREL_SPA" && !stato.url_zip_sombrel.isEmpty()) {
                    frameScarichiWeb->show();
                    frameScarichiWeb->raise();
                    tscarichidaweb->setPlainText(stato.url_zip_sombrel);
                    main_prg::MostraMessaggio("", "",
                                              "Se non si dovesse ricevere la mail provare il link riportato "
                                              "nella schermata attendere qualche minuto e riprovare.");
                }
                // A pair served by a job is finished here; none of the counting or local work
                // below applies to it.
                return;
            }
        }
        fase = 4;
        // A fixed set counts its own work orders, whatever is selected, and is always made here.
        std::optional<foto::Istruzione> conteggioFisso = foto::ConteggioUnaTantum(chiave);
        if (conteggioFisso)
            stato.rinominafoto_suweb = false;
        else
            leggiSelezione();
        // Has to follow leggiSelezione, because the ordinary count is built from `stato`. value_or
        // evaluates its argument even when a fixed count exists, so IstruzioneConteggio is called
        // in both cases.
        const foto::Istruzione conteggio =
            conteggioFisso.value_or(foto::IstruzioneConteggio(main_prg::Azienda, main_prg::LavorazioneCorrente, stato));
        switch (foto::Instrada(chiave, stato.web_services_foto, stato.rinominafoto_suweb)) {
        case foto::Flusso::PagineServer:
            PagineServer();
            return;
        case foto::Flusso::Web:
            FotoWebATranche(conteggio, fase);
            return;
        default:
            break;
        }
        // Reached by the local flow alone: the web flow is handed the count statement itself, and
        // the server pages do not get it.
        const std::optional<foto::ConteggioSelezione> n = contaDaFare(conteggio);
        if (!n)
            return;
        fase = 47;
        stato.foto_interessate = n->somma;
        EseguiInsiemeLocale(fase);
    });
    // Puts the button's text and style back to their resting state and reports the step number
    // along with the cause.
    if (fine.guasto) {
        Fuzioni::CursoreAttesa(true);
        btGenera->setText("Genera");
        btGenera->setStyleSheet({});
        main_prg::MostraMessaggio("#", "Errore", foto::TestoErroreFase(fase, fine.descrizione));
    }
}

// Tells three outcomes apart: a failed statement throws with the database's error, a count of zero
// informs the user and gives nothing, which ends the run, and a positive count is returned.
std::optional<foto::ConteggioSelezione> frm_GeneraFotoPerEnte::contaDaFare(const foto::Istruzione &conteggio)
{
    main_prg::ScriviLog("GENERA FOTO: " + conteggio.sql);
    const std::optional<foto::ConteggioSelezione> n = foto::ContaSelezione(conteggio);
    if (!n)
        throw interruzioni::Guasto{MySql::UltimoErrore};
    if (n->tot > 0)
        return n;
    main_prg::MostraMessaggio("", "Processo Concluso",
                              "Tutte le letture di questo invio sono già state processate. Processo concluso");
    return std::nullopt;
}

// Copies the first selected row of the visible grid into `stato`. The second value depends on the
// mode: the work order's name for the whole work order, otherwise the file's name. Cells are found
// by column key, so moving a column does no harm.
void frm_GeneraFotoPerEnte::leggiSelezione()
{
    platform::FlexGrid *g = stato.ConsideraInteraLavorazione ? griglia_lavorazione : Griglia_invii;
    const int riga = g->SelectedRow(0);
    const auto cella = [&](const char *chiaveColonna) { return g->TextMatrix(riga, g->ColIndex(chiaveColonna)); };
    foto::LeggiSelezione(stato, {cella("id"), cella(stato.ConsideraInteraLavorazione ? "lavorazione" : "file"),
                                 cella("invio"), cella("letture")});
}

void frm_GeneraFotoPerEnte::EsportaFotoLettureLaravel()
{
    const int riga = Griglia_invii->SelectedRow(0);
    // In whole-work-order mode the job still names one file: without a row of the file grid there is none.
    if (riga < 1) {
        main_prg::MostraMessaggio("!", "Selezione Mancante", "Prego selezionare un invio letture");
        return;
    }
    const QString invio = Griglia_invii->TextMatrix(riga, Griglia_invii->ColIndex("invio"));
    const QString indice = Griglia_invii->TextMatrix(riga, Griglia_invii->ColIndex("id"));
    const QString chiave = foto::ChiaveCoppia(main_prg::Azienda, griglia_info->TextMatrix(Ente, 1));
    const foto::RichiestaJob richiesta =
        foto::ComponiRichiestaJob(chiave, main_prg::ftp_host, main_prg::Sede_id, main_prg::LavorazioneCorrente, invio,
                                  indice, QDateTime::currentDateTime());
    // Cleared before the start, so a job that fails to start leaves no earlier link for
    // btGenera_Click to show.
    stato.url_zip_sombrel.clear();
    const foto::EsitoJob esito = foto::AvviaJob(richiesta, main_prg::Azienda, main_prg::TokenApi);
    if (!esito.avviato) {
        main_prg::MostraPassoFallito("Esito esportazione foto", "Job non avviato, contattare l'assistenza");
        return;
    }
    main_prg::MostraMessaggio("", "Esito esportazione foto",
                              "Job avviato, la conclusione verrà notificata con una mail da zux-job all'indirizzo "
                              "di posta predefinito");
    stato.url_zip_sombrel = esito.url_zip_sombrel;
}

// Gathers the client, the shipment held in `stato` and the current work order, then has the folder
// made. The current time is taken once, so every part of the name that uses it agrees.
void frm_GeneraFotoPerEnte::CREA_CARTELLA_DI_DESTINAZIONE(const QString &extra)
{
    foto::DatiDestinazione d;
    d.ente = griglia_info->TextMatrix(Ente, 1);
    d.chiave = foto::ChiaveCoppia(main_prg::Azienda, d.ente);
    d.numero_invio = stato.numero_invio;
    d.indice_file = stato.indice_file;
    d.nome_file = stato.nome_file;
    d.letture_interessate = stato.letture_interessate;
    d.extra = extra;
    d.dirFoto = main_prg::DirFOTO;
    d.azienda = main_prg::Azienda;
    d.sedeNome = main_prg::Sede_Nome;
    d.lavorazione = main_prg::LavorazioneCorrente;
    d.nomeLavorazione = main_prg::NomeLavorazioneCorrente;
    d.adesso = QDateTime::currentDateTime();
    // The question is passed as a function, so the user is asked only if CreaCartellaDestinazione
    // calls it.
    foto::CreaCartellaDestinazione(stato, d, [] {
        return Fuzioni::ChiediInput("", "Inserimento nome della cartella principale", foto::DomandaNomeCartella(), "");
    });
    // POSIZIONA_IL_FILE_LETTURE reads the folder from this cell. An empty result leaves the cell's
    // previous text in place.
    if (!stato.cartella_destinazione.isEmpty())
        griglia_info->setTextMatrix(Destinazione, 1, stato.cartella_destinazione);
}

// Needs the destination already in the header grid, so it belongs after
// CREA_CARTELLA_DI_DESTINAZIONE.
void frm_GeneraFotoPerEnte::POSIZIONA_IL_FILE_LETTURE()
{
    const QString ente = griglia_info->TextMatrix(Ente, 1);
    // The contract may not be found; the export folder is then composed from the client name in
    // the grid and an empty supply description.
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente.trimmed());
    const Fuzioni::CartellaContratto esportazione =
        Fuzioni::CartellaAppalto(main_prg::DirOUT, a ? a->ente_nome : ente, a ? a->fornitura_descrizione : QString());
    foto::PosizionaFileLetture(foto::ChiaveCoppia(main_prg::Azienda, ente), esportazione, stato.nome_file,
                               griglia_info->TextMatrix(Destinazione, 1), QDateTime::currentDateTime());
}

void frm_GeneraFotoPerEnte::PERSONALIZZAZIONI_DATI_PER_ENTE()
{
    // An empty string means success. An error is recorded as a failed step and shown, but not
    // thrown, so the caller carries on after it.
    const QString errore = foto::PersonalizzaNomiFinali(stato, main_prg::Azienda, griglia_info->TextMatrix(Ente, 1));
    if (errore.isEmpty())
        return;
    main_prg::SegnalaPassoFallito("nomi finali delle foto [ " + errore + " ]");
    main_prg::MostraMessaggio("#", "Errore", errore);
}
