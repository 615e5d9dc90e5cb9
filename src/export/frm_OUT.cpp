/*
 * Window that lists a job's files, lets the user narrow what is shipped, and starts the export. A
 * short timer loads the list after opening and again after each run; the chosen rows, ticked
 * municipalities, dates and options become a ParametriRun, while callbacks in a Finestra let the
 * running export colour rows, move the bar and ask questions. Grid rows count from 1 under a
 * header, so row i stands for file_[i - 1] or comuni_[i - 1]; grid and vector have to change
 * together. The 609 anomaly panel is filled by the run and can then mark the readings it lists.
 */
#include "export/frm_OUT.h"

#include "export/Contrassegno_Anomalie.h"
#include "export/Lista_File_Out.h"
#include "export/frm_RientraDateNelRange.h"
#include "export/sheets/Schede_Varianti.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Postazione.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/windows/Fuzioni_Input.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

namespace {

// Names a widget and returns it with its own type, so creation and naming fit in one assignment.
template <typename T> T *con(T *w, const QString &nome)
{
    w->setObjectName(nome);
    return w;
}

const QColor Arancio(255, 224, 192), Rosso(255, 192, 192);

} // namespace

// Builds the widgets, then the layouts, then the connections, and reads no file list: that is left
// to TimerApertura, so the window can appear with its loading label first.
frm_OUT::frm_OUT(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_OUT");
    setWindowTitle("Esportazione letture");
    resize(1000, 600);
    lTitolo = con(new QLabel("ESPORTAZIONE LETTURE", this), "lTitolo");
    QFont f = lTitolo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lTitolo->setFont(f);
    Griglia_File = con(new platform::FlexGrid(this), "Griglia_File");
    // Every state of each file: a file whose readings are all SEL or NUL must not read "0 0".
    Griglia_File->FormatString(
        "sel|appalto_id|id|nome|numero invio|data in|data out|appalto|NUL|RIS|ASS|CAR|LET|SEL|SPE|TOT");
    // Keys, widths and the captions above are parallel lists of 16 columns, and caricaElenco()
    // fills its rows in the same order. A new column has to be put at the same place in all four.
    const char *chiavi[] = {"sel", "appalto_id", "id",  "nome", "numero_invio", "data_in",     "data_out", "appalto",
                            "nul", "ris",        "ass", "car",  "let",          "selezionate", "spe",      "tot"};
    const int larghezze[] = {400, 1020, 800, 4500, 1300, 1500, 1500, 2200, 900, 900, 900, 900, 900, 900, 900, 1000};
    for (int c = 0; c < int(std::size(chiavi)); ++c) {
        Griglia_File->setColKey(c, QLatin1String(chiavi[c]));
        Griglia_File->setColWidth(c, larghezze[c]);
    }
    // Files are chosen by selecting whole rows, several at a time; the selection is what
    // btEsporta_Click and MostraComuni read.
    Griglia_File->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Griglia_File->setSelectionBehavior(QAbstractItemView::SelectRows);
    lDataIn = con(new QLabel("...", this), "lDataIn");
    lDataOut = con(new QLabel("...", this), "lDataOut");
    btCalendarioIn = con(new QPushButton(":::", this), "btCalendarioIn");
    btCalendarioOut = con(new QPushButton(":::", this), "btCalendarioOut");
    tTrance = con(new QLineEdit(this), "tTrance");
    tTrance->setMaximumWidth(90);
    btEsporta = con(new QPushButton("Esporta", this), "btEsporta");
    btEsci = con(new QPushButton("x", this), "btEsci");
    btEsci->setMaximumWidth(40);
    bar = con(new QProgressBar(this), "bar");
    lContatore = con(new QLabel(this), "lContatore");
    lInfoCaricamento = con(new QLabel("Caricamento in corso...", this), "lInfoCaricamento");
    cLettureFatte = con(new QCheckBox("Solo letture trattate", this), "cLettureFatte");
    cNascondiSpediti = con(new QCheckBox("Nascondi con solo letture spedite", this), "cNascondiSpediti");
    cSpedisciSoloSPE = con(new QCheckBox("Spedisci solo letture già SPEDITE", this), "cSpedisciSoloSPE");
    cRispedisci = con(new QCheckBox("Consenti di rispedire anche letture già SPEDITE", this), "cRispedisci");
    lDebug = con(new QListWidget(this), "lDebug");
    lDebug->hide();
    Griglia_Comuni = con(new platform::FlexGrid(this), "Griglia_Comuni");
    Griglia_Comuni->FormatString("[  ]|File|     Comune|     Località|NUL|RIS|ASS|CAR|LET|SPE|       TOT|id_file");
    // Matches the 12 captions by position. NUL, RIS, ASS and CAR have no key of their own here.
    const char *chiaviComuni[] = {"sel", "nome_file", "comune", "località", "",    "",
                                  "",    "",          "let",    "spe",      "tot", "id_file"};
    // One key holds an accented letter, so the texts are read as UTF-8 and not as Latin-1 like the
    // keys of the file grid.
    for (int c = 0; c < 12; ++c)
        Griglia_Comuni->setColKey(c, QString::fromUtf8(chiaviComuni[c]));
    // The file id travels with the row without being shown; the captions above give it the last
    // place, index 11.
    Griglia_Comuni->setColHidden(11, true);
    // Stays disabled until MostraComuni() has put rows in it.
    Griglia_Comuni->setEnabled(false);
    btMostraComuni = con(new QPushButton(">", this), "btMostraComuni");
    btMostraComuni->setToolTip("Mostra i comuni");
    btMostraLocalita = con(new QPushButton(">", this), "btMostraLocalita");
    btMostraLocalita->setToolTip("Mostra le località");
    btSelezionaCompletati = con(new QPushButton("[v]", this), "btSelezionaCompletati");
    btSelezionaCompletati->setToolTip("Contrassegna automaticamente solo i comuni completati");
    for (QPushButton *piccolo : {btMostraComuni, btMostraLocalita, btSelezionaCompletati})
        piccolo->setMaximumWidth(40);
    frGrigliaAnomalie609 = con(new QGroupBox(" Griglia anomalie 609", this), "frGrigliaAnomalie609");
    griglia_anomalie_609 = con(new platform::FlexGrid(frGrigliaAnomalie609), "griglia_anomalie_609");
    griglia_anomalie_609->FormatString("Progr. Lav.|Sequenza|codice_ente|ente|codute_pdp|modalita_preavviso|"
                                       "data_ora_richiesta|data_ora_contatto|data_ora_lettura|anomalia");
    lanomalie609 = con(new QLabel(frGrigliaAnomalie609), "lanomalie609");
    b = con(new QPushButton("Chiudi", frGrigliaAnomalie609), "b");
    bSalvaanomalie609 = con(new QPushButton("Salva griglia in Excel", frGrigliaAnomalie609), "bSalvaanomalie609");
    cContrassegna = con(new QPushButton("Contrassegna utenze con anomalia", frGrigliaAnomalie609), "cContrassegna");
    {
        auto *l = new QVBoxLayout(frGrigliaAnomalie609);
        auto *riga = new QHBoxLayout;
        riga->addWidget(lanomalie609, 1);
        riga->addWidget(cContrassegna);
        riga->addWidget(bSalvaanomalie609);
        riga->addWidget(b);
        l->addLayout(riga);
        l->addWidget(griglia_anomalie_609);
    }
    // MostraAnomalie609() shows the panel when a run reports anomalies, and the close button hides
    // it again.
    frGrigliaAnomalie609->hide();
    TimerApertura = con(new QTimer(this), "TimerApertura");
    // Fires once per start(), 200 ms later; btEsporta_Click starts it again to reload the list
    // after a run.
    TimerApertura->setSingleShot(true);
    TimerApertura->setInterval(200);

    auto *alto = new QHBoxLayout;
    alto->addWidget(lTitolo);
    alto->addStretch();
    alto->addWidget(btEsci);
    auto *filtri = new QGridLayout;
    filtri->addWidget(new QLabel("data in:", this), 0, 0);
    filtri->addWidget(lDataIn, 0, 1);
    filtri->addWidget(btCalendarioIn, 0, 2);
    filtri->addWidget(new QLabel("data out:", this), 0, 3);
    filtri->addWidget(lDataOut, 0, 4);
    filtri->addWidget(btCalendarioOut, 0, 5);
    filtri->addWidget(new QLabel("Spedisci una sola trance da", this), 0, 6);
    filtri->addWidget(tTrance, 0, 7);
    filtri->addWidget(new QLabel("letture", this), 0, 8);
    filtri->setColumnStretch(9, 1);
    filtri->addWidget(btEsporta, 0, 10);
    auto *basso = new QHBoxLayout;
    basso->addWidget(bar, 1);
    basso->addWidget(lContatore);
    auto *v = new QVBoxLayout(this);
    v->addLayout(alto);
    v->addWidget(lInfoCaricamento);
    v->addWidget(Griglia_File, 2);
    auto *scelte = new QHBoxLayout;
    for (QCheckBox *c : {cLettureFatte, cNascondiSpediti, cSpedisciSoloSPE, cRispedisci})
        scelte->addWidget(c);
    scelte->addStretch();
    v->addLayout(scelte);
    auto *comuni = new QHBoxLayout;
    comuni->addWidget(new QLabel("COMUNI", this));
    comuni->addWidget(btMostraComuni);
    comuni->addWidget(new QLabel("località", this));
    comuni->addWidget(btMostraLocalita);
    comuni->addWidget(btSelezionaCompletati);
    comuni->addStretch();
    v->addLayout(comuni);
    v->addWidget(Griglia_Comuni, 1);
    // The panel has to be in place before the connections below, which use Griglia_Preferenze and
    // btPreferenzeDiSpedizione.
    v->addWidget(creaPannelloPreferenze());
    v->addLayout(filtri);
    v->addLayout(basso);
    v->addWidget(frGrigliaAnomalie609, 2);
    v->addWidget(lDebug);

    connect(btEsporta, &QPushButton::clicked, this, &frm_OUT::btEsporta_Click);
    connect(btEsci, &QPushButton::clicked, this, &frm_OUT::btEsci_Click);
    connect(btCalendarioIn, &QPushButton::clicked, this, &frm_OUT::btCalendarioIn_Click);
    connect(btCalendarioOut, &QPushButton::clicked, this, &frm_OUT::btCalendarioOut_Click);
    connect(TimerApertura, &QTimer::timeout, this, &frm_OUT::TimerApertura_Timer);
    connect(b, &QPushButton::clicked, this, &frm_OUT::b_Click);
    connect(bSalvaanomalie609, &QPushButton::clicked, this, &frm_OUT::bSalvaanomalie609_Click);
    connect(btMostraComuni, &QPushButton::clicked, this, [this] { MostraComuni(false); });
    connect(btMostraLocalita, &QPushButton::clicked, this, [this] { MostraComuni(true); });
    connect(btSelezionaCompletati, &QPushButton::clicked, this, &frm_OUT::btSelezionaCompletati_Click);
    // The table signal counts data rows from 0, while the grid's own methods count the header as
    // row 0, hence the + 1: a click on the first municipality arrives as r = 0 and is handled as
    // row 1.
    connect(Griglia_Comuni, &QTableWidget::cellClicked, this, [this](int r, int c) { Griglia_Comuni_Click(r + 1, c); });
    connect(Griglia_File, &QTableWidget::cellClicked, this, [this](int, int) { Griglia_File_Click(); });
    connect(Griglia_Preferenze, &platform::FlexGrid::checkToggled, this, &frm_OUT::Griglia_Preferenze_Click);
    connect(btPreferenzeDiSpedizione, &QPushButton::clicked, this, &frm_OUT::btPreferenzeDiSpedizione_Click);
    // Listening to toggled means that a change made in code filters the list too;
    // cSpedisciSoloSPE_Click relies on this. Its own box uses clicked, which only a user's action
    // sends.
    connect(cLettureFatte, &QCheckBox::toggled, this, &frm_OUT::MostraNascondiFileSenzaLetture);
    connect(cNascondiSpediti, &QCheckBox::toggled, this, &frm_OUT::MostraNascondiFileSenzaLetture);
    connect(cSpedisciSoloSPE, &QCheckBox::clicked, this, &frm_OUT::cSpedisciSoloSPE_Click);
    connect(cContrassegna, &QPushButton::clicked, this, &frm_OUT::cContrassegna_Click);
    TimerApertura->start();
}

// Serves both the first opening and the reload after a shipment, told apart by dopoLaSpedizione_.
// The exchange reads and clears the flag in one step, so a later firing counts as a plain load
// again.
void frm_OUT::TimerApertura_Timer()
{
    TimerApertura->stop();
    if (!std::exchange(dopoLaSpedizione_, false))
        return caricaElenco();
    // The shipment is done: a list that cannot be read again is told so, never as a shipment to repeat.
    const main_prg::CorsaUnMessaggio corsa;
    main_prg::AggiornaDopoIlLavoro(QStringLiteral("l'elenco dei file della lavorazione"), [this] { caricaElenco(); });
    // Nothing is said when the reload went well, nor when the server was lost.
    if (const QString t = corsa.NonAggiornato(); !t.isEmpty() && !corsa.ServerPerso())
        main_prg::MostraMessaggio("!", "Spedizione letture", t);
}

// Reads the job's files and rebuilds everything that depends on them. Colours and hiding need the
// rows in place, and the municipality list is cleared because it belonged to the former files.
void frm_OUT::caricaElenco()
{
    esportazione::CaricaFileLavorazione(main_prg::LavorazioneCorrente.toLongLong(), file_);
    // Keeps only the header row, so the rows added below line up with file_ from index 0.
    Griglia_File->setRows(1);
    for (const esportazione::FileDaSpedire &r : file_)
        Griglia_File->AddItem(QStringList{QString(), QString::number(r.appaltoId), QString::number(r.id), r.nome,
                                          QString::number(r.numeroInvio), r.dataIn, r.dataOut, r.appalto,
                                          QString::number(r.nul), QString::number(r.ris), QString::number(r.ass),
                                          QString::number(r.car), QString::number(r.let), QString::number(r.sel),
                                          QString::number(r.spe), QString::number(r.tot)}
                                  .join('\t'));
    ColoraFile();
    MostraNascondiFileSenzaLetture();
    Griglia_File_Click();
    DisegnaPreferenze();
    RefreshPreferenze();
    lInfoCaricamento->hide();
}

// A different choice of files makes the listed municipalities stale, so the rows and comuni_ are
// emptied together; ticks from the former choice cannot limit the next shipment.
void frm_OUT::Griglia_File_Click()
{
    comuni_.clear();
    Griglia_Comuni->setRows(1);
    Griglia_Comuni->setEnabled(false);
}

// Lists the municipalities, or the localities, of the selected files that have something to ship.
// The rows feed ComuniScelti(), which turns the ticks into the export's filter.
void frm_OUT::MostraComuni(bool perLocalita)
{
    QList<qint64> id;
    for (int riga : Griglia_File->AllSelectedRows()) {
        if (riga < 1 || size_t(riga) > file_.size())
            continue;
        const esportazione::FileDaSpedire &f = file_[size_t(riga - 1)];
        // A file with LET readings qualifies in any case; one with only SPE readings needs
        // preference 6; one with neither is left out. With let 0 and spe 12 the file enters only
        // when preference 6 is on.
        if ((f.let != 0 || f.spe == 0 || esportazione::Preferenza(main_prg::OUT_preferenze, 6)) &&
            (f.spe != 0 || f.let != 0))
            id << f.id;
    }
    if (id.isEmpty()) {
        main_prg::MostraMessaggio("!", "Mostra Comuni", "Prego selezionare dei file idonei alla spedizione");
        return;
    }
    // Loaded into a local list first, so a failed query leaves the grid and comuni_ as they were.
    std::vector<esportazione::RigaComune> nuove;
    if (!esportazione::CaricaComuni(id, perLocalita, nuove)) {
        main_prg::MostraMessaggio("#", "Filtro Comuni", "Errore [ " + MySql::UltimoErrore + " ]");
        return;
    }
    for (const esportazione::RigaComune &r : nuove) {
        QString nome;
        // The row carries only the file's id, so the name is looked up in the loaded list; it
        // stays empty when no file has that id.
        for (const auto &f : file_)
            if (f.id == r.idFile)
                nome = f.nome;
        Griglia_Comuni->AddItem(QStringList{"0", nome, r.comune, r.localita, QString::number(r.nul),
                                            QString::number(r.ris), QString::number(r.ass), QString::number(r.car),
                                            QString::number(r.let), QString::number(r.spe), QString::number(r.tot),
                                            QString::number(r.idFile)}
                                    .join('\t'));
        // Added right after its grid row, which keeps row i and comuni_[i - 1] the same entry.
        comuni_.push_back(r);
    }
    ColoraComuni();
    Griglia_Comuni->setEnabled(Griglia_Comuni->Rows() > 1);
}

// Two facts share one background: complete rows are blue when ticked and grey-blue when not,
// incomplete ones white when ticked and light grey when not. It has to run after each change of
// ticks, since the colours are not updated by the grid itself.
void frm_OUT::ColoraComuni()
{
    for (int i = 1; i < Griglia_Comuni->Rows(); ++i) {
        const bool spuntata = Griglia_Comuni->TextMatrix(i, 0) != u"0";
        const bool completo = comuni_[size_t(i - 1)].completo();
        Griglia_Comuni->setRowBackColor(i, completo ? (spuntata ? QColor(72, 133, 215) : QColor(186, 197, 203))
                                                    : (spuntata ? QColor(Qt::white) : QColor(224, 224, 224)));
    }
}

// Only the first column toggles the tick; a click elsewhere in the row changes nothing. The tick
// is stored as the text "1" or "0", which ComuniScelti() reads back.
void frm_OUT::Griglia_Comuni_Click(int riga, int colonna)
{
    if (colonna == 0 && riga >= 1 && riga < Griglia_Comuni->Rows()) {
        Griglia_Comuni->setTextMatrix(riga, 0, Griglia_Comuni->TextMatrix(riga, 0) == u"0" ? "1" : "0");
        ColoraComuni();
    }
}

void frm_OUT::btSelezionaCompletati_Click()
{
    if (Griglia_Comuni->Rows() <= 1)
        return;
    const bool spunta = btSelezionaCompletati->text() == u"[v]";
    // Each row is written, not only the complete ones, so a tick set by hand on an incomplete
    // municipality is lost here.
    for (int i = 1; i < Griglia_Comuni->Rows(); ++i)
        Griglia_Comuni->setTextMatrix(i, 0, spunta && comuni_[size_t(i - 1)].completo() ? "1" : "0");
    btSelezionaCompletati->setText(spunta ? " " : "[ ]");
    ColoraComuni();
}

// Replaces the panel's rows with the anomalies of the latest report; an empty list hides the
// panel. The first two columns have to stay the progressive and the sequence, because
// cContrassegna_Click reads them back as the keys of the readings to mark.
void frm_OUT::MostraAnomalie609(const std::vector<esportazione::Anomalia609> &anomalie)
{
    griglia_anomalie_609->setRows(1);
    for (const esportazione::Anomalia609 &a : anomalie)
        griglia_anomalie_609->AddItem(QStringList{a.progressivo, a.sequenza, a.codiceEnte, a.ente, a.utenza, a.modalita,
                                                  a.richiesta, a.contatto, a.lettura, a.anomalia}
                                          .join('\t'));
    lanomalie609->setText("Trovate " + QString::number(anomalie.size()) + " anomalie per la delibera 609");
    frGrigliaAnomalie609->setVisible(!anomalie.empty());
}

void frm_OUT::b_Click()
{
    frGrigliaAnomalie609->hide();
}

void frm_OUT::bSalvaanomalie609_Click()
{
    // Cancelling the dialog saves nothing; the proposed folder is the export folder.
    const ui::Answer a = ui::saveFile("Esportazione Nuove Utenze",
                                      main_prg::DirOUT + "anomalie_609_spedizione_lavorazione_" +
                                          main_prg::LavorazioneCorrente + ".xlsx",
                                      "Excel (*.xlsx)");
    if (!a.accepted || a.text.isEmpty())
        return;
    const main_prg::AzioneFinestra azione("Esportazione Nuove Utenze", "Il file delle anomalie non è stato salvato");
    QString errore;
    // The grid writes its own rows to the file, so what is saved is what the panel shows.
    if (!griglia_anomalie_609->SaveToXlsx(a.text, &errore)) {
        main_prg::MostraMessaggio("#", "Esportazione Nuove Utenze", errore);
        return;
    }
    azione.Corsa().Concludi("", "Esportazione eseguita", "Fatto");
}

// Returns the ticked rows in grid order. An empty result, as when no municipality was listed or
// none ticked, means that nothing was narrowed by hand.
std::vector<esportazione::ComuneScelto> frm_OUT::ComuniScelti() const
{
    std::vector<esportazione::ComuneScelto> out;
    for (int i = 1; i < Griglia_Comuni->Rows(); ++i)
        if (Griglia_Comuni->TextMatrix(i, 0) == u"1")
            out.push_back(
                {comuni_[size_t(i - 1)].idFile, comuni_[size_t(i - 1)].comune, comuni_[size_t(i - 1)].localita});
    return out;
}

// Takes one of four words or a colour number as text; other text leaves the row as it is. The
// export reaches it through the `colora` callback, ColoraFile() directly. `riga` counts from 1.
void frm_OUT::COLORA_RIGA(int riga, const QString &colore)
{
    if (colore == u"ARANCIO") {
        Griglia_File->setRowBackColor(riga, Arancio);
    } else if (colore == u"ROSSO") {
        Griglia_File->setRowBackColor(riga, Rosso);
    } else if (colore == u"DEBOLE") {
        Griglia_File->setRowBackColor(riga, QColor(192, 192, 192));
        for (int c = 0; c < Griglia_File->Cols(); ++c)
            Griglia_File->setCellForeColor(riga, c, QColor(128, 128, 128));
    } else if (colore == u"GRASSO") {
        // item() belongs to the underlying table, which has no header row, hence riga - 1. Cells
        // without an item are skipped, and the font is copied from each cell so that only its
        // weight changes.
        for (int c = 0; c < Griglia_File->Cols(); ++c)
            if (QTableWidgetItem *it = Griglia_File->item(riga - 1, c)) {
                QFont f = it->font();
                f.setBold(true);
                it->setFont(f);
            }
    } else if (Fuzioni::IsIntero(colore)) {
        // A colour number as the grids have always taken it: red in the low byte.
        const qint64 n = colore.toLongLong();
        // Splits the number into its three bytes: 255 is pure red, and 12640511 gives (255, 224,
        // 192), the same shade as Arancio.
        Griglia_File->setRowBackColor(riga, QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF)));
    }
}

// A file whose readings were left SEL by a stopped run still has something to ship.
void frm_OUT::ColoraFile()
{
    // The second test keeps the index inside file_ should the grid hold more rows than the list.
    // Files with LET or SEL readings match neither case and keep their normal look.
    for (int i = 1; i < Griglia_File->Rows() && size_t(i) <= file_.size(); ++i) {
        const esportazione::FileDaSpedire &f = file_[size_t(i - 1)];
        if (f.let == 0 && f.spe == 0 && f.sel == 0)
            COLORA_RIGA(i, "DEBOLE");
        else if (f.let == 0 && f.spe != 0 && f.sel == 0)
            COLORA_RIGA(i, "GRASSO");
    }
}

// Applies the two view filters to the loaded rows without asking the database. A file with spe 30
// and no LET or SEL is hidden by cNascondiSpediti; with sel 2 it stays visible, as those readings
// are still to be shipped.
void frm_OUT::MostraNascondiFileSenzaLetture()
{
    for (int i = 1; i < Griglia_File->Rows() && size_t(i) <= file_.size(); ++i) {
        const esportazione::FileDaSpedire &f = file_[size_t(i - 1)];
        const bool soloSpedite = f.spe != 0 && f.let == 0 && f.sel == 0;
        const bool vuoto = f.spe == 0 && f.let == 0 && f.sel == 0;
        Griglia_File->setRowHidden(i, (soloSpedite && cNascondiSpediti->isChecked()) ||
                                          (vuoto && cLettureFatte->isChecked()));
    }
}

// Leaves the other boxes alone while files with only shipped readings are hidden. Otherwise,
// ticking cLettureFatte sends its toggled signal, so the list is filtered again without a call
// here.
void frm_OUT::cSpedisciSoloSPE_Click()
{
    if (cNascondiSpediti->isChecked())
        return;
    cLettureFatte->setChecked(true);
    cRispedisci->setChecked(true);
}

// Marks the readings listed in the anomaly panel so that a later shipment can leave them out by
// filter. It asks twice, once for the operation and once with the chosen mark, and nothing is
// written before the second yes.
void frm_OUT::cContrassegna_Click()
{
    if (!main_prg::MostraMessaggio("?", "Spedizione letture",
                                   "Vuoi far contrassegnare da ZUX4, le utenze oggetto di anomalia 609, per poterle "
                                   "poi escludere con i filtri di spedizione ed inviare così il resto delle utenze ? "))
        return;
    const QString segno =
        Fuzioni::ChiediInput("CONTRASSEGNO", "Contrassegno utenze con anomalia legge 609",
                             "Inserire il contrassegno utilizzato per la selezione delle utenze da contrassegnare", {});
    // The check returns the reason for a refusal, and an empty text means the mark can be used.
    if (const QString no = esportazione::ContrassegnoNonValido(segno); !no.isEmpty()) {
        main_prg::MostraMessaggio("!", "Inserimento contrassegno", no);
        return;
    }
    if (!main_prg::MostraMessaggio("?", "Contrassegno utenze con anomalia legge 609",
                                   "Confermi di voler contrassegnare le utenze con " + segno +
                                       " per poi procedere alla spedizione con il resto delle utenze con "
                                       "contrassegno differente ?"))
        return;
    // The keys are taken from the grid, columns 0 and 1, so exactly the readings shown to the user
    // are marked.
    std::vector<esportazione::LetturaContrassegnata> righe;
    for (int r = 1; r < griglia_anomalie_609->Rows(); ++r)
        righe.push_back(
            {griglia_anomalie_609->TextMatrix(r, 0).toLongLong(), griglia_anomalie_609->TextMatrix(r, 1).toLongLong()});
    if (righe.empty()) {
        main_prg::MostraMessaggio("!", "Contrassegno letture", "Nessuna utenza trovata!");
        return;
    }
    const main_prg::AzioneFinestra azione("Contrassegno letture", "Il contrassegno delle utenze non è stato salvato");
    Fuzioni::CursoreAttesa(false);
    // Filled by ContrassegnaLetture with the number of rows marked; both the user log and the
    // closing message quote it.
    int contate = 0;
    const bool ok = esportazione::ContrassegnaLetture(righe, segno, contate);
    // Restored before the result is examined, so that the error message does not appear under a
    // busy pointer.
    Fuzioni::CursoreAttesa(true);
    if (!ok) {
        main_prg::MostraMessaggio("#", "Errore contrassegno letture",
                                  "Errore contrassegnando le utenze con " + segno + "\r\n[ " + MySql::UltimoErrore +
                                      " ]\r\nLa procedura verrà fermata.");
        return;
    }
    // The user log is written only when a user id above zero is set, and only after the marking
    // succeeded.
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore("Lavorazioni-Esporta lavorazione",
                                        lanomalie609->text() +
                                            " su lavorazione con progressivo=" + main_prg::LavorazioneCorrente +
                                            " eseguita procedura di modifica contrassegno letture con " + segno +
                                            " su " + QString::number(contate) + " righe. ",
                                        main_prg::LavorazioneCorrente);
    azione.Corsa().Concludi("", "Contrassegno letture",
                            "Il contrassegno delle utenze è avvenuto con successo su " + QString::number(contate) +
                                " righe.");
}

// `ok` tells a failed query from a plain "no". A failure is shown to the user here, and the value
// is returned all the same, so the caller sees only the bool.
bool frm_OUT::lavorazioneNormalizzata()
{
    bool ok = false;
    const bool si = esportazione::LavorazioneNormalizzata(main_prg::IdLavorazioneCorrente.toLongLong(), ok);
    if (!ok)
        main_prg::MostraMessaggio("#", "Controllo lavorazione normalizzata", "Errore [ " + MySql::UltimoErrore + " ]");
    return si;
}

void frm_OUT::MostraDebug(bool mostra)
{
    lDebug->setVisible(mostra);
}

// Lets the user pick which earlier shipments of a file to send again and returns their numbers
// joined by commas. With shipments 3 and 5 on record and both chosen, the result is "3,5". A
// failed query, a file without SPE readings and a cancelled choice all return an empty text.
QString frm_OUT::GetnumeriInvioDaSpedire(qint64 idFile)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs,
                              "select numero_invio, count(numero_invio) as tot from letture where progressivo=? and "
                              "indice_file=? and stato='SPE' group by numero_invio",
                              {main_prg::LavorazioneCorrente.toLongLong(), idFile}) ||
        rs.Eof())
        return {};
    // Filled in step, so an index chosen in the descriptions finds its number at the same place in
    // `numeri`.
    QStringList voci, numeri;
    for (; !rs.Eof(); rs.MoveNext()) {
        numeri << rs.TxtNum("numero_invio");
        voci << "invio " + rs.TxtNum("numero_invio") + " - n° letture " + rs.TxtNum("tot");
    }
    ui::Answer a = ui::chooseMany("Seleziona uno o più invii letture:", voci);
    // "Applica" with nothing chosen keeps the list open until a choice or a cancel.
    while (a.accepted && a.indexes.isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezione mancante", "Prego selezionare almeno un invio");
        a = ui::chooseMany("Seleziona uno o più invii letture:", voci);
    }
    if (!a.accepted)
        return {};
    QStringList scelti;
    for (int i : a.indexes)
        scelti << numeri.value(i);
    return scelti.join(',');
}

// Gathers the choices on screen into a ParametriRun, wires the window to the run through
// callbacks, runs the export to its end and then has the list read again. ESPORTA_LETTURE returns
// its outcome directly, so the objects captured by the callbacks live as long as they are called.
void frm_OUT::btEsporta_Click()
{
    if (main_prg::OUT_preferenze.isEmpty()) {
        main_prg::MostraMessaggio("!", "Primo Avvio Parametri di uscita",
                                  "Attenzione! E' la prima volta che utilizzi questa nuova versione di ZUX 4 con "
                                  "parametri di uscita.\r\nE' obbligatorio inizializzarli prima di procedere. Verrai "
                                  "ora reindirizzato alla pagina del parametri");
        // The preferences are read again from main_prg further down, so what this window stores
        // there already applies to the present run. The window is deleted here once it closes; a
        // null result just skips it.
        if (QObject *w = ui::makeWindow("frm_OUT_Preferenze")) {
            ui::showModal(w);
            delete w;
        }
    }
    const std::vector<esportazione::ComuneScelto> comuni = ComuniScelti();
    // The question appears only when the ticks produce a filter text; a no ends here, before any
    // row is marked.
    if (!esportazione::FiltroComuni(comuni).testo.isEmpty() &&
        !main_prg::MostraMessaggio("?", "Spedizione limitata",
                                   "Sei sicuro di voler spedire solo le letture relative ai comuni selezionati?"))
        return;
    // Text that is not a number is cleared, so the run receives either a numeric tranche or an
    // empty one.
    tTrance->setText(Fuzioni::Trim(tTrance->text()));
    if (!tTrance->text().isEmpty() && !Fuzioni::IsNumeric(tTrance->text()))
        tTrance->clear();
    // The chosen files are copied out of file_, so the run works on its own list while events are
    // processed and the window stays alive.
    std::vector<esportazione::FileDaSpedire> scelti;
    for (int riga : Griglia_File->AllSelectedRows())
        if (riga >= 1 && size_t(riga) <= file_.size())
            scelti.push_back(file_[size_t(riga - 1)]);
    for (const auto &s : scelti)
        Griglia_File->setTextMatrix(s.riga, 0, ">");
    esportazione::ParametriRun p;
    p.preferenze = main_prg::OUT_preferenze;
    // A date label that was never set still holds "..." and is passed on as it stands.
    p.dataDa = lDataIn->text();
    p.dataA = lDataOut->text();
    p.trance = tTrance->text();
    p.comuni = comuni;
    // A single locality can be named only when exactly one row is ticked; with two or more the
    // field keeps its default, and the whole choice is in p.comuni.
    if (comuni.size() == 1)
        p.comuneSelezionato = comuni.front().localita;
    p.lavorazione = main_prg::LavorazioneCorrente.toLongLong();
    p.nomeLavorazione = main_prg::NomeLavorazioneCorrente;
    p.azienda = main_prg::Azienda;
    p.sede = main_prg::Sede_Nome;
    p.dirOut = main_prg::DirOUT;
    p.operatore = main_prg::operatore;
    p.dirPrg = main_prg::DirPrg;
    p.soloSpedite = cSpedisciSoloSPE->isChecked();
    p.censimenti = main_prg::CensimentiLavorazioneCorrente;
    // Tells the run whether the warning on missing censuses was already given, so the flag has to
    // be handed over before the start and taken back after it.
    p.censimentiAvvisati = VIGILE_MANCATI_CENSIMENTI;
    esportazione::Finestra f;
    f.griglie = &Griglie;
    f.colora = [this](int riga, const QString &c) { COLORA_RIGA(riga, c); };
    // The bar takes int values, so both figures are capped: a total of 3000000000 becomes
    // 2147483647 there, while the label shows the true numbers. Processing events here keeps the
    // window painted during the run.
    f.avanzamento = [this](qint64 pos, qint64 tot) {
        bar->setMaximum(int(qMin<qint64>(tot, INT_MAX)));
        bar->setValue(int(qMin<qint64>(pos, INT_MAX)));
        lContatore->setText(QString::number(pos) + " / " + QString::number(tot));
        QCoreApplication::processEvents();
    };
    f.numeriInvio = [this](qint64 id) { return GetnumeriInvioDaSpedire(id); };
    f.anomalie609 = [this](const std::vector<esportazione::Anomalia609> &a) { MostraAnomalie609(a); };
    // Opens the date correction dialog in the middle of the run and answers with its Spedisci
    // flag. The job number is captured by value, so the dialog gets the one the run was started
    // with.
    f.correggiDate = [this, lavorazione = p.lavorazione](std::vector<esportazione::GruppoFuoriRange> &gruppi) {
        frm_RientraDateNelRange d(this);
        d.Carica(gruppi, lavorazione);
        ui::showModal(&d);
        return d.Spedisci;
    };
    // The label is shown on request but not hidden here; caricaElenco() hides it when the list is
    // read again. repaint() draws at once, without waiting for the event loop, which the running
    // export may not return to for a while.
    f.etichetta = [this](const QString &testo, bool mostra) {
        if (mostra)
            lInfoCaricamento->show();
        lInfoCaricamento->setText(testo);
        lInfoCaricamento->repaint();
    };
    // Events are processed during the run, so the button is disabled to keep a second click from
    // starting another export inside this one.
    btEsporta->setEnabled(false);
    MostraDebug(main_prg::Debug);
    // The list read again after the run belongs to it: an outage the run told is not told again.
    main_prg::CorsaUnMessaggio corsa;
    UltimoEsito = esportazione::ESPORTA_LETTURE(scelti, p, f);
    // What the progress line counted of a run that stopped was not shipped.
    if (UltimoEsito.stato != esportazione::EsitoRun::Stato::Concluso) {
        bar->reset();
        lContatore->setText(UltimoEsito.stato == esportazione::EsitoRun::Stato::Interrotto
                                ? QStringLiteral("Spedizione interrotta")
                                : QString());
    }
    // Once the census warning has been given it stays recorded for this window, even if a later
    // run reports no warning.
    VIGILE_MANCATI_CENSIMENTI = VIGILE_MANCATI_CENSIMENTI || UltimoEsito.censimentiAvvisati;
    btEsporta->setEnabled(true);
    // Has to be set before either call below, because TimerApertura_Timer reads it to tell a
    // reload from the first load.
    dopoLaSpedizione_ = true;
    // With the server lost, the reload runs inside the lifetime of `corsa`. The timer route fires
    // only after this function has returned and `corsa` is gone.
    if (corsa.ServerPerso())
        TimerApertura_Timer();
    else
        TimerApertura->start();
    MostraDebug(false);
}

void frm_OUT::btEsci_Click()
{
    close();
}

// Shared by both calendar buttons. A label that holds no date, such as the initial "...", opens
// the calendar on today; cancelling leaves the label unchanged.
void frm_OUT::scegliData(QLabel *etichetta)
{
    const QDate inizio = QDate::fromString(etichetta->text(), "dd/MM/yyyy");
    const ui::Answer a = ui::date("Calendario", inizio.isValid() ? inizio : QDate::currentDate(), etichetta->text());
    if (a.accepted && a.date.isValid() && a.date.toString("dd/MM/yyyy") != etichetta->text())
        etichetta->setText(a.date.toString("dd/MM/yyyy"));
    QString da = lDataIn->text(), al = lDataOut->text();
    // The two dates are compared as a pair after each choice, and both labels are rewritten when
    // the call returns true, since it works on the local copies and not on the labels.
    if (Fuzioni::OrdinaDateEtichette(da, al)) {
        lDataIn->setText(da);
        lDataOut->setText(al);
    }
}

void frm_OUT::btCalendarioIn_Click()
{
    scegliData(lDataIn);
}

void frm_OUT::btCalendarioOut_Click()
{
    scegliData(lDataOut);
}

// Passes the window's own list of written files to the function of the same name. The namespace
// has to be spelled out, otherwise the name would find this method. Only the overall success is
// returned; the lists of delivered and undelivered files are dropped.
bool frm_OUT::PUBBLICA_FILE_OUT_SUL_WEB(const QString &idFile, const QString &cliente)
{
    return esportazione::PUBBLICA_FILE_OUT_SUL_WEB(ListaFileOutVersoFtp, idFile, cliente).ok;
}

// Adds the current job to the call and returns true in each case, so the value carries no
// information on the photos.
bool frm_OUT::SalvaFoto_TUMBRA(const esportazione::RecordLettura &l)
{
    esportazione::schede::SalvaFotoTumbra(l, main_prg::LavorazioneCorrente);
    return true;
}
