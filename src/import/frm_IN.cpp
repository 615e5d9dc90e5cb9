/*
 * Runs the import of reading files from one window: it lists the files found, takes the operator's
 * choices and starts the run. TimerApertura_Timer fills the lists shortly after the first showing
 * and again on request. btImporta_Click gathers the choices through richiesta and passes them,
 * with this window, to ImportaLetture; EsitoRiga, TotRecord, TestoAvanzamento and the methods
 * beside them show a run's progress. file_ runs parallel to the grid, element 0 at row 1, so both
 * must be rebuilt together. inCorso_ holds back handlers that must not act during a run.
 */
#include "import/frm_IN.h"

#include "import/gui/Aspetto_Editori.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_Controlli.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

namespace {

const QColor Testata(28, 28, 28);
const QColor Arancio(255, 128, 0);
const QColor Grigio(106, 106, 106);

struct Colonna {
    const char *chiave;
    const char *titolo;
    int twips;
};
// The order must match the fields joined in aggiornaListaFile, which fills a row by position.
// Elsewhere the columns are found by key through ColIndex, so that code does not depend on the
// order.
const Colonna colonne[] = {{"sel", "[  ]", 360},
                           {"appalto_id", "appalto_id", 1020},
                           {"ente", "Ente", 1860},
                           {"fornitura", "Fornitura", 990},
                           {"tipologia", "Tipologia", 960},
                           {"nome_file", "Nome File", 5250},
                           {"percorso", "Percorso", 2600},
                           {"tot_record", "Tot Record", 1300}};

QLabel *etichetta(const QString &testo, const char *nome, QWidget *parent)
{
    auto *l = new QLabel(testo, parent);
    l->setObjectName(nome);
    return l;
}

QPushButton *bottone(const QString &testo, const char *nome, QWidget *parent)
{
    auto *b = new QPushButton(testo, parent);
    b->setObjectName(nome);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

frm_IN::frm_IN(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("frm_IN");
    setWindowTitle("Importazione LETTURE");
    creaControlli();
}

frm_IN::~frm_IN() = default;

// Builds top, centre and bottom. creaTestata must run before barra_ is made, because the bar and
// the label it wraps are created there, and collega comes last because it connects widgets from
// all the parts.
void frm_IN::creaControlli()
{
    // 15240 x 9690 twips.
    resize(1016, 646);
    QFont carattere("Verdana");
    carattere.setPointSizeF(8.25);
    setFont(carattere);
    setAutoFillBackground(true);
    setStyleSheet(aspetto_editori::StileImportazione());

    auto *principale = new QVBoxLayout(this);
    principale->setContentsMargins(0, 0, 0, 10);
    principale->setSpacing(8);
    principale->addWidget(creaTestata());
    principale->addLayout(creaCentro(), 1);
    principale->addLayout(creaBasso());

    TimerApertura = new QTimer(this);
    TimerApertura->setObjectName("TimerApertura");
    TimerApertura->setSingleShot(true);
    TimerApertura->setInterval(200);
    barra_ = std::make_unique<Fuzioni::BarraAvanzamento>(bar, lImportazione);
    collega();
}

// Top frame: title, progress, close.
QWidget *frm_IN::creaTestata()
{
    auto *alto = new QWidget(this);
    alto->setAutoFillBackground(true);
    QPalette p = alto->palette();
    p.setColor(QPalette::Window, Testata);
    alto->setPalette(p);
    auto *rigaAlta = new QHBoxLayout(alto);
    rigaAlta->setContentsMargins(12, 6, 4, 6);
    Label15 = etichetta("IMPORTAZIONE LETTURE", "Label15", alto);
    bar = new QProgressBar(alto);
    bar->setObjectName("bar");
    bar->setTextVisible(false);
    bar->setFixedWidth(260);
    bar->setVisible(false);
    lImportazione = etichetta("...", "lImportazione", alto);
    lImportazione->setMinimumWidth(120);
    btEsci = bottone("x", "btEsci", alto);
    rigaAlta->addWidget(Label15);
    rigaAlta->addStretch(1);
    rigaAlta->addWidget(bar);
    rigaAlta->addWidget(lImportazione);
    rigaAlta->addWidget(btEsci);
    return alto;
}

// The files found in the import folders, with the note of the installations that assign them.
QVBoxLayout *frm_IN::creaCentro()
{
    lSlom = etichetta("Doppio click sulla riga della griglia per confermare l'assegnazione del file ad Dorvasco oppure "
                      "per spostare il file nella cartella ripassi",
                      "lSlom", this);
    lSlom->setAlignment(Qt::AlignCenter);
    lSlom->setVisible(false);

    Griglia = new platform::FlexGrid(this);
    Griglia->setObjectName("Griglia");
    Griglia->setCols(int(std::size(colonne)));
    for (int c = 0; c < int(std::size(colonne)); ++c) {
        Griglia->setColKey(c, colonne[c].chiave);
        Griglia->setTextMatrix(0, c, colonne[c].titolo);
        Griglia->setColWidth(c, colonne[c].twips);
    }
    // The tick column holds "1" or "0" as text, which spuntaCambiata reads and selezioneCambiata
    // writes.
    Griglia->setColCheckBox(Griglia->ColIndex("sel"));
    // Whole-row selection is needed by selezioneCambiata: isRowSelected is true only when the row
    // is selected in full. Extended mode allows several files in one run.
    Griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    Griglia->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Griglia->horizontalHeader()->setStretchLastSection(true);
    Griglia->verticalHeader()->setVisible(false);
    Griglia->setAlternatingRowColors(false);
    auto *centro = new QVBoxLayout;
    centro->setContentsMargins(10, 0, 10, 0);
    centro->addWidget(lSlom);
    centro->addWidget(Griglia, 1);
    return centro;
}

// Bottom: the work order on the left, the commands on the right.
QGridLayout *frm_IN::creaBasso()
{
    auto *basso = new QGridLayout;
    basso->setContentsMargins(12, 4, 12, 0);
    basso->setHorizontalSpacing(10);
    basso->setVerticalSpacing(6);
    Label5 = etichetta("Importazione WS:", "Label5", this);
    cWS = new QCheckBox(this);
    cWS->setObjectName("cWS");
    Label6 = etichetta("parametri:", "Label6", this);
    tParametro = new QLineEdit(this);
    tParametro->setObjectName("tParametro");
    tParametro->setEnabled(false);
    Label1 = etichetta("nuova lavorazione:", "Label1", this);
    tNuovaLavorazione = new QLineEdit(this);
    tNuovaLavorazione->setObjectName("tNuovaLavorazione");
    Label2 = etichetta("lavorazione esistente:", "Label2", this);
    cLavorazioni = new QComboBox(this);
    cLavorazioni->setObjectName("cLavorazioni");
    cLavorazioni->setMinimumWidth(320);
    Label3 = etichetta("data in:", "Label3", this);
    // The dots stand for no date yet; richiesta passes the text as it stands, dots included.
    lDataIn = etichetta("...", "lDataIn", this);
    btCalendarioIn = bottone(":::", "btCalendarioIn", this);
    Label4 = etichetta("data out:", "Label4", this);
    lDataOut = etichetta("...", "lDataOut", this);
    btCalendarioOut = bottone(":::", "btCalendarioOut", this);
    linfo = etichetta({}, "linfo", this);
    linfo->setVisible(false);

    auto *ws = new QHBoxLayout;
    ws->addWidget(cWS);
    ws->addSpacing(16);
    ws->addWidget(Label6);
    ws->addSpacing(6);
    ws->addWidget(tParametro, 1);
    auto *date = new QHBoxLayout;
    date->addWidget(lDataIn);
    date->addWidget(btCalendarioIn);
    date->addSpacing(24);
    date->addWidget(Label4);
    date->addSpacing(6);
    date->addWidget(lDataOut);
    date->addWidget(btCalendarioOut);
    date->addStretch(1);
    basso->addWidget(Label5, 0, 0, Qt::AlignRight);
    basso->addLayout(ws, 0, 1);
    basso->addWidget(Label1, 1, 0, Qt::AlignRight);
    basso->addWidget(tNuovaLavorazione, 1, 1);
    basso->addWidget(Label2, 2, 0, Qt::AlignRight);
    basso->addWidget(cLavorazioni, 2, 1);
    basso->addWidget(Label3, 3, 0, Qt::AlignRight);
    basso->addLayout(date, 3, 1);
    basso->addWidget(linfo, 4, 0, 1, 2);

    btChiediCensimenti = bottone("Chiedi Censimenti", "btChiediCensimenti", this);
    cUnicoCarico = new QCheckBox("Lavorazione su unico carico", this);
    cUnicoCarico->setObjectName("cUnicoCarico");
    // This box and the terminal list appear on one installation, as decided in
    // TimerApertura_Timer; richiesta counts the tick only while the box is visible.
    cUnicoCarico->setVisible(false);
    cmbTerminali = new QComboBox(this);
    cmbTerminali->setObjectName("cmbTerminali");
    cmbTerminali->setVisible(false);
    Command6 = bottone("Refresh griglia", "Command6", this);
    btImporta = bottone("Importa", "btImporta", this);
    auto *comandi = new QVBoxLayout;
    comandi->setSpacing(6);
    comandi->addWidget(btChiediCensimenti);
    comandi->addWidget(cUnicoCarico);
    comandi->addWidget(cmbTerminali);
    comandi->addStretch(1);
    comandi->addWidget(Command6);
    comandi->addWidget(btImporta);
    basso->addLayout(comandi, 0, 3, 5, 1);
    basso->setColumnStretch(1, 1);
    basso->setColumnMinimumWidth(2, 40);
    return basso;
}

void frm_IN::collega()
{
    connect(TimerApertura, &QTimer::timeout, this, &frm_IN::TimerApertura_Timer);
    connect(btEsci, &QPushButton::clicked, this, &frm_IN::btEsci_Click);
    connect(Command6, &QPushButton::clicked, this, &frm_IN::Command6_Click);
    connect(btImporta, &QPushButton::clicked, this, &frm_IN::btImporta_Click);
    connect(btCalendarioIn, &QPushButton::clicked, this, &frm_IN::btCalendarioIn_Click);
    connect(btCalendarioOut, &QPushButton::clicked, this, &frm_IN::btCalendarioOut_Click);
    connect(btChiediCensimenti, &QPushButton::clicked, this, &frm_IN::btChiediCensimenti_Click);
    connect(cWS, &QCheckBox::clicked, this, &frm_IN::cWS_Click);
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, &frm_IN::Griglia_Event10);
    connect(Griglia, &platform::FlexGrid::checkToggled, this, &frm_IN::spuntaCambiata);
    connect(Griglia->selectionModel(), &QItemSelectionModel::selectionChanged, this, &frm_IN::selezioneCambiata);
    // A new name and an existing work order exclude each other: choosing an entry clears the typed
    // name, and typing a name below deselects the entry. Index -1 is ignored, so deselecting never
    // wipes the text being typed.
    connect(cLavorazioni, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && !aggiorna_)
            tNuovaLavorazione->clear();
    });
    connect(tNuovaLavorazione, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!t.isEmpty()) {
            aggiorna_ = true;
            cLavorazioni->setCurrentIndex(-1);
            aggiorna_ = false;
        }
    });
}

// The tick and the selection are one choice: a tick selects its row (keeping the others), a
// selection ticks its rows. While a run lasts the ticks are the run's own marks.
void frm_IN::spuntaCambiata(int riga, int)
{
    if (inCorso_ || riga < 1)
        return;
    const bool spuntata = Griglia->TextMatrix(riga, Griglia->ColIndex("sel")) == "1";
    // Grid rows count the heading and model rows do not, hence riga - 1: a tick on grid row 3
    // selects model row 2. No Clear flag is given, so the other rows stay selected. The selection
    // change then calls selezioneCambiata, which finds this tick already right.
    Griglia->selectionModel()->select(Griglia->model()->index(riga - 1, 0),
                                      (spuntata ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                          QItemSelectionModel::Rows);
}

void frm_IN::selezioneCambiata()
{
    // btImporta_Click clears the selection during a run; without this test that would also remove
    // the ticks of the files being imported.
    if (inCorso_)
        return;
    const int c = Griglia->ColIndex("sel");
    const QItemSelectionModel *s = Griglia->selectionModel();
    // Works out the ticks of all rows from the selection and writes those that differ, so a change
    // that began with a tick stops here instead of going round again.
    for (int r = 1; r < Griglia->Rows(); ++r) {
        const QString spunta = s->isRowSelected(r - 1, QModelIndex()) ? "1" : "0";
        if (Griglia->TextMatrix(r, c) != spunta)
            Griglia->setTextMatrix(r, c, spunta);
    }
}

void frm_IN::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Placed by us, never by the window manager: without a frame it would be left in a corner.
    main_prg::CentraForm(this);
    // The lists load at the first showing; showing the window again keeps them, and Command6
    // reloads them on request.
    if (!caricato_) {
        caricato_ = true;
        TimerApertura->start();
    }
}

void frm_IN::coloraCensimenti()
{
    // The caption in black on the orange, in the window's white on the grey: either reads.
    const bool obbligo = main_prg::ObbligoCensimentiInImporta;
    btChiediCensimenti->setStyleSheet(aspetto_editori::StileSfondo(obbligo ? Arancio : Grigio) +
                                      (obbligo ? " color: black;" : ""));
}

// Serves the opening, the refresh button and the double-click actions, so it must bear being run
// many times: lists are emptied and refilled, not added to.
void frm_IN::TimerApertura_Timer()
{
    TimerApertura->stop();
    coloraCensimenti();
    aggiornaListaLavorazioni();
    aggiornaListaFile();
    const bool unico = main_prg::Azienda == "GALZO";
    cUnicoCarico->setVisible(unico);
    cmbTerminali->setVisible(unico);
    const QString sede = Fuzioni::Trim(main_prg::Sede_id);
    lSlom->setVisible(main_prg::Azienda == "FRUSMALTE_GOOGLE" && (sede == "1" || sede == "2" || sede == "3"));
    if (unico) {
        const QStringList terminali = importazione::ElencoTerminali();
        // An empty answer keeps the terminals already listed. After a refill the index is put back
        // to -1, since Qt selects the first entry added to an empty box.
        if (!terminali.isEmpty()) {
            cmbTerminali->clear();
            cmbTerminali->addItems(terminali);
            cmbTerminali->setCurrentIndex(-1);
        }
    }
}

void frm_IN::aggiornaListaLavorazioni()
{
    QStringList voci;
    importazione::ElencoLavorazioniImportate(voci);
    // Filling an empty combo box makes Qt select entry 0 and signal it; without aggiorna_ that
    // signal would clear a name already typed in tNuovaLavorazione.
    aggiorna_ = true;
    cLavorazioni->clear();
    cLavorazioni->addItems(voci);
    cLavorazioni->setCurrentIndex(-1);
    aggiorna_ = false;
}

void frm_IN::aggiornaListaFile()
{
    Fuzioni::CursoreAttesa(false);
    Griglia->setRows(1);
    QStringList rifiuti;
    // file_ is replaced together with the rows: element i goes to grid row i + 1, the mapping
    // richiesta relies on. Sorting the grid alone would pair rows with the wrong files.
    file_ = importazione::ElencoFileImportazione(barra_.get(), &rifiuti);
    for (const importazione::FileDaImportare &f : file_)
        Griglia->AddItem(QStringList{"0", QString::number(f.appaltoId), f.ente, f.fornitura, f.tipologia, f.nomeFile,
                                     f.percorso, f.totRecord}
                             .join('\t'));
    Fuzioni::AggiornaAvanzamento(barra_.get(), 0, 1);
    Fuzioni::CursoreAttesa(true);
    if (!rifiuti.isEmpty())
        main_prg::MostraMessaggio("!", "Cartelle dei contratti",
                                  "I file di questi contratti non sono elencati:\n- " + rifiuti.join("\n- "));
}

importazione::RichiestaImportazione frm_IN::richiesta()
{
    importazione::RichiestaImportazione r;
    r.nuovaLavorazione = tNuovaLavorazione->text();
    // An index of -1 means nothing chosen and gives an empty text; cmbTerminali below follows the
    // same rule.
    r.lavorazioneScelta = cLavorazioni->currentIndex() >= 0 ? cLavorazioni->currentText() : QString();
    r.webServices = cWS->isChecked();
    r.parametro = tParametro->text();
    r.dataIn = lDataIn->text();
    r.dataOut = lDataOut->text();
    r.unicoCarico = cUnicoCarico->isVisible() && cUnicoCarico->isChecked();
    r.terminale = cmbTerminali->currentIndex() >= 0 ? cmbTerminali->currentText() : QString();
    // The selection, not the tick text, decides what is imported. It is sorted so that the files
    // go in list order: rows 5 and 2 become 2 and 5, that is file_[1] and file_[4].
    QList<int> scelte = Griglia->AllSelectedRows();
    std::sort(scelte.begin(), scelte.end());
    const int colTot = Griglia->ColIndex("tot_record");
    for (int riga : scelte) {
        if (riga < 1 || riga > file_.size())
            continue;
        importazione::FileDaImportare f = file_[riga - 1];
        // The count is taken from the grid because TotRecord writes there and does not touch
        // file_.
        f.totRecord = Griglia->TextMatrix(riga, colTot);
        r.file << importazione::FileScelto{riga, f};
    }
    return r;
}

void frm_IN::btImporta_Click()
{
    // The run lets the window handle its events: a second press waits for the first run.
    if (inCorso_)
        return;
    inCorso_ = true;
    btImporta->setEnabled(false);
    Command6->setEnabled(false);
    // Stays false when the run throws or does not conclude, so the window remains open.
    bool chiudi = false;
    try {
        // The request must be read before clearSelection, which empties the selection it is built
        // from. The chosen rows are then ticked explicitly as the run's marks.
        const importazione::RichiestaImportazione r = richiesta();
        const int colSel = Griglia->ColIndex("sel");
        for (const importazione::FileScelto &f : r.file)
            Griglia->setTextMatrix(f.riga, colSel, "1");
        Griglia->clearSelection();
        chiudi = importazione::ImportaLetture(r, *this).conclusa;
    } catch (const std::exception &e) {
        main_prg::MostraMessaggio(
            "#", "Importazione Letture",
            "ATTENZIONE! E' incorso un errore imprevisto durante l'importazione delle letture [ " +
                QString::fromLocal8Bit(e.what()) + " ]\r\n Contattare l'assistenza");
    }
    Fuzioni::CursoreAttesa(true);
    // Whatever the outcome, the run's last count has nothing more to say.
    Fuzioni::AggiornaAvanzamento(barra_.get(), 0, 1);
    inCorso_ = false;
    btImporta->setEnabled(true);
    Command6->setEnabled(true);
    if (chiudi)
        accept();
}

void frm_IN::scegliData(QLabel *etichetta)
{
    // The label itself stores the date. A text that is not a valid dd/MM/yyyy date, such as the
    // initial dots, makes the calendar open on today.
    const QDate inizio = QDate::fromString(etichetta->text(), "dd/MM/yyyy");
    const ui::Answer a = ui::date("Calendario", inizio.isValid() ? inizio : QDate::currentDate(), etichetta->text());
    if (!a.accepted || !a.date.isValid())
        return;
    const QString testo = a.date.toString("dd/MM/yyyy");
    if (testo != etichetta->text())
        etichetta->setText(testo);
    // Called whichever label was changed, since the function works on the pair.
    Fuzioni::OrdinaDateEtichette(lDataIn, lDataOut);
}

void frm_IN::btCalendarioIn_Click()
{
    scegliData(lDataIn);
}
void frm_IN::btCalendarioOut_Click()
{
    scegliData(lDataOut);
}

void frm_IN::btChiediCensimenti_Click()
{
    const main_prg::AzioneFinestra azione("Chiedi Censimenti", "L'obbligo dei censimenti non è stato cambiato");
    // Asks for the opposite of the current setting. The button is recoloured only on success, and
    // coloraCensimenti reads the global again instead of taking the value asked for.
    if (importazione::ImpostaObbligoCensimenti(!main_prg::ObbligoCensimentiInImporta))
        coloraCensimenti();
}

void frm_IN::Command6_Click()
{
    // Restarting the timer joins quick repeated clicks: those less than 200 ms apart lead to one
    // reload.
    TimerApertura->start();
}
void frm_IN::btEsci_Click()
{
    reject();
}

void frm_IN::reject()
{
    // The close button, the Esc key and a close request all come through here, so this one test
    // keeps the window open while a run is using it.
    if (!inCorso_)
        QDialog::reject();
}

void frm_IN::cWS_Click()
{
    tParametro->setEnabled(cWS->isChecked());
    cLavorazioni->setEnabled(!cWS->isChecked());
}

// Offers two actions in turn on the current file: assigning it to another site or, if that is
// declined, moving it between two folders. It serves one installation; on the others it returns at
// once.
void frm_IN::Griglia_Event10()
{
    const int riga = Griglia->Row();
    if (main_prg::Azienda != "FRUSMALTE_GOOGLE" || riga < 1 || riga >= Griglia->Rows())
        return;
    const QString nome = Griglia->TextMatrix(riga, Griglia->ColIndex("nome_file"));
    const QString percorso = Griglia->TextMatrix(riga, Griglia->ColIndex("percorso"));
    const QString tipologia = Griglia->TextMatrix(riga, Griglia->ColIndex("tipologia"));
    const QString titolo = QStringLiteral("Esito assegnazione flusso ad Dorvasco");
    main_prg::AzioneFinestra azione(titolo, "Il flusso " + nome + " non è stato assegnato");
    const auto rileggi = [this] {
        main_prg::AggiornaDopoIlLavoro("l'elenco dei file", [this] { TimerApertura_Timer(); });
    };
    if (main_prg::MostraMessaggio("?", "Assegnazione flusso letture alla 4^ sede (dorvasco)",
                                  "Confermi l'assegnazione del flusso: " + nome + " ?")) {
        // Zero means no file was assigned, so the list is not read again.
        if (importazione::AssegnaFlussoAllaSede4(nome) == 0) {
            main_prg::MostraMessaggio("#", titolo, "Nessun flusso assegnato, verificare");
            return;
        }
        rileggi();
        main_prg::MostraMessaggio("", titolo, "Assegnazione conclusa con successo");
        return;
    }
    // These two kinds can be moved, each to the other's folder: RIPASSI goes to MASSIVE and
    // MASSIVE to RIPASSI. Other files end here after the declined question.
    if (tipologia != "RIPASSI" && tipologia != "MASSIVE")
        return;
    const bool versoMassive = tipologia == "RIPASSI";
    if (!main_prg::MostraMessaggio("?", "Spostamento flusso da massive a ripassi",
                                   "Confermi lo spostamento del flusso: " + nome +
                                       (versoMassive ? " nella cartella MASSIVE ?" : " nella cartella RIPASSI ?")))
        return;
    // The text given to azione at the start spoke of the assignment; it is replaced before the
    // move, so that it names the action now under way.
    azione.NonFatto("Il flusso " + nome + " non è stato spostato");
    importazione::SpostaFlusso(percorso, nome, versoMassive);
    rileggi();
}

void frm_IN::EsitoRiga(int riga, importazione::EsitoFile esito)
{
    static const QColor colori[] = {QColor(192, 255, 192), QColor(255, 224, 192), QColor(255, 192, 192)};
    // Outcomes 0, 1 and 2 give pale green, pale orange and pale red. qBound keeps the index inside
    // the array: a value of 5 would take the red.
    Griglia->setRowBackColor(riga, colori[qBound(0, int(esito), 2)]);
}

void frm_IN::TotRecord(int riga, const QString &totale)
{
    Griglia->setTextMatrix(riga, Griglia->ColIndex("tot_record"), totale);
}

void frm_IN::TestoAvanzamento(const QString &testo)
{
    // The label is hidden with the bar after the lists are loaded: a text of the run shows it again.
    lImportazione->setText(testo.isEmpty() ? QString("...") : testo);
    lImportazione->setVisible(!testo.isEmpty());
    // repaint draws the text at once, and processEvents lets the window answer while the run holds
    // the thread. Clicks are handled here too, which is why btImporta_Click and reject test
    // inCorso_.
    lImportazione->repaint();
    QCoreApplication::processEvents();
}

void frm_IN::Informazione(const QString &testo)
{
    // Once shown, the line stays visible and a later message replaces its text.
    linfo->setVisible(true);
    linfo->setText(testo);
    linfo->repaint();
    QCoreApplication::processEvents();
}

void frm_IN::TestoEtichetta1(const QString &testo)
{
    // Reuses the caption beside tNuovaLavorazione as a message line; it keeps the last text given,
    // even after the run.
    Label1->setText(testo);
    Label1->repaint();
    QCoreApplication::processEvents();
}

Fuzioni::Avanzamento *frm_IN::Barra()
{
    // The window keeps ownership: the pointer is valid while the window exists and must not be
    // deleted by the caller.
    return barra_.get();
}
