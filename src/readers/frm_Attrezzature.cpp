/*
 * Builds four office dialogs: seal binders given to readers, the log of replacements passed to
 * SAP, the meter registry and the store articles. Constructors create and connect the widgets; in
 * the binder and store dialogs Form_Load must then fill the combos, which start with nothing
 * selected. Handlers check the selection, call a letturisti function with values from the combos
 * or the clicked row, and report the result. After a successful assignment or withdrawal ricarica
 * reads the lists again, so the screen follows the database. Grid rows count from the heading, row
 * 0, so data starts at row 1.
 */
#include "readers/frm_Attrezzature.h"

#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "readers/equipment/Anagrafica_Contatori.h"
#include "readers/equipment/Attrezzature.h"
#include "shared/gui/Fuzioni_Griglie.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// Names the widget and hands the same pointer back with its type, so creation, naming and
// assignment fit in one expression.
template <typename T> T *nominato(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Makes a grid with one column per title and row 0 as heading. The keys are what GetValoreGriglia
// later searches by, so renaming one here breaks that lookup; a missing key becomes empty, and
// columns beyond the end of twips keep their default width.
platform::FlexGrid *griglia(QWidget *parent, const char *nome, const QStringList &titoli, const QStringList &chiavi,
                            const QList<int> &twips)
{
    auto *g = nominato(new platform::FlexGrid(parent), nome);
    g->setCols(int(titoli.size()));
    for (int c = 0; c < g->Cols(); ++c) {
        g->setTextMatrix(0, c, titoli[c]);
        g->setColKey(c, chiavi.value(c));
        if (c < twips.size())
            g->setColWidth(c, twips[c]);
    }
    return g;
}

void riempi(platform::FlexGrid *g, const QList<QStringList> &righe)
{
    // One row is kept, the heading, so an empty list clears the data but not the titles.
    g->setRows(1);
    for (QStringList r : righe) {
        // AddItem receives the row as one tab-separated text, so a tab inside a value would push
        // the later values one column to the right. The loop changes a copy of the row and leaves
        // the caller's list as it was.
        for (QString &c : r)
            c.replace('\t', ' ');
        g->AddItem(r.join('\t'));
    }
}

QLabel *titolo(QWidget *parent, const QString &testo)
{
    auto *l = new QLabel(testo, parent);
    l->setStyleSheet("font-weight: bold; font-size: 13pt");
    return l;
}

} // namespace

// Seal binders --------------------------------------------------------------------------------------

frm_fascette_letturista::frm_fascette_letturista(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_fascette_letturista");
    setWindowTitle("FASCETTE ASSEGNATE A LETTURISTI");
    cLetturista = nominato(new QComboBox(this), "cLetturista");
    cRaccoglitore = nominato(new QComboBox(this), "cRaccoglitore");
    bAssegna = nominato(new QPushButton("Assegna", this), "bAssegna");
    grglia_fascette_terminali = griglia(this, "grglia_fascette_terminali", {"Terminale", "Raccoglitore"},
                                        {"term", "raccoglitore"}, {1500, 3000});
    auto *riga = new QHBoxLayout;
    riga->addWidget(new QLabel("letturista:", this));
    riga->addWidget(cLetturista, 1);
    riga->addWidget(new QLabel("raccoglitore:", this));
    riga->addWidget(cRaccoglitore, 1);
    riga->addWidget(bAssegna);
    auto *v = new QVBoxLayout(this);
    v->addWidget(titolo(this, "FASCETTE ASSEGNATE A LETTURISTI"));
    v->addLayout(riga);
    v->addWidget(new QLabel("doppio clik sulla riga per annullare assegnazione", this));
    v->addWidget(grglia_fascette_terminali, 1);
    // activated comes from a choice of the user and not from setCurrentIndex, so filling the combo
    // in Form_Load does not query the binders of a reader.
    connect(cLetturista, &QComboBox::activated, this, &frm_fascette_letturista::aggiorna_griglia_fascette);
    connect(bAssegna, &QPushButton::clicked, this, &frm_fascette_letturista::bAssegna_Click);
    // Qt counts data rows from 0 and leaves the heading out, while the grid's own methods count
    // the heading as row 0; the first data row arrives as 0 and is passed on as 1.
    connect(grglia_fascette_terminali, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int) { grglia_fascette_terminali_DblClick(r + 1); });
    resize(640, 520);
}

void frm_fascette_letturista::Form_Load()
{
    main_prg::CentraForm(this);
    QStringList voci;
    // A non-blank REST token asks for readers with a web user; without it, those with a device are
    // offered.
    letturisti::LetturistiFascette(!main_prg::TokenApi.trimmed().isEmpty(), voci);
    cLetturista->clear();
    cLetturista->addItems(voci);
    // Adding items to an empty combo makes Qt select the first one; -1 undoes that, so no reader
    // is given a binder by default.
    cLetturista->setCurrentIndex(-1);
    aggiorna_combo_raccoglitori();
}

// Offers free binders alone, so a binder just assigned drops out at the next reload and one
// withdrawn comes back. The selection is cleared too, and a second click on Assegna then does
// nothing until another binder is chosen.
void frm_fascette_letturista::aggiorna_combo_raccoglitori()
{
    QStringList liberi;
    letturisti::RaccoglitoriLiberi(liberi);
    cRaccoglitore->clear();
    cRaccoglitore->addItems(liberi);
    cRaccoglitore->setCurrentIndex(-1);
}

// Without a reader the query is skipped and the grid is emptied. The terminal number is the start
// of the combo entry: "12-nome" gives 12.
void frm_fascette_letturista::aggiorna_griglia_fascette()
{
    QList<QStringList> righe;
    if (cLetturista->currentIndex() >= 0)
        letturisti::RaccoglitoriDelLetturista(letturisti::NumeroDaVoce(cLetturista->currentText()), righe);
    riempi(grglia_fascette_terminali, righe);
}

// One write changes both lists: an assigned binder leaves the free combo and enters the reader's
// grid, and a withdrawal does the reverse.
void frm_fascette_letturista::ricarica()
{
    main_prg::AggiornaDopoIlLavoro("i raccoglitori del letturista", [this] {
        aggiorna_griglia_fascette();
        aggiorna_combo_raccoglitori();
    });
}

void frm_fascette_letturista::bAssegna_Click()
{
    // A named local, so it lives until the handler returns and spans the checks, the write and the
    // reload; an unnamed temporary would end on this line.
    const main_prg::AzioneFinestra azione("Fascette", "Il raccoglitore non è stato assegnato.");
    if (cRaccoglitore->currentText().isEmpty() || cLetturista->currentIndex() < 0)
        return;
    if (!letturisti::AssegnaRaccoglitore(cRaccoglitore->currentText(),
                                         letturisti::NumeroDaVoce(cLetturista->currentText()))) {
        main_prg::MostraMessaggio("#", "Fascette", "Errore nell'assegnazione del raccoglitore");
        return;
    }
    ricarica();
    main_prg::MostraMessaggio("", "Fascette", "Finito");
}

void frm_fascette_letturista::grglia_fascette_terminali_DblClick(int riga)
{
    // Rows() includes the heading: with three binders it is 4, and rows 1 to 3 are accepted.
    if (riga < 1 || riga >= grglia_fascette_terminali->Rows())
        return;
    // The terminal is taken from the clicked row, not from the combo, and both values are read
    // before ricarica rebuilds the grid.
    const QString term = Fuzioni::GetValoreGriglia(grglia_fascette_terminali, riga, "term");
    const QString raccoglitore = Fuzioni::GetValoreGriglia(grglia_fascette_terminali, riga, "raccoglitore");
    const main_prg::AzioneFinestra azione("Fascette", "Il raccoglitore non è stato ritirato.");
    if (!main_prg::MostraMessaggio("?", "Cancellazione",
                                   "Confermi di voler disasegnare il raccoglitore " + raccoglitore))
        return;
    if (!letturisti::RitiraRaccoglitore(raccoglitore, term.toInt())) {
        main_prg::MostraMessaggio("#", "Fascette", "Errore nel ritiro del raccoglitore");
        return;
    }
    ricarica();
}

// Replacement log -----------------------------------------------------------------------------------

frm_log_zux_sap::frm_log_zux_sap(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_log_zux_sap");
    setWindowTitle("Log ZUX -> SAP");
    Text2 = nominato(new QLineEdit(this), "Text2");
    Text1 = nominato(new QLineEdit(this), "Text1");
    Text1->setPlaceholderText("formato dd/mm/yyyy");
    cSoloErrori = nominato(new QCheckBox("Solo errori:", this), "cSoloErrori");
    // Matches the default of FiltroLogSap, so the first filter shows errors alone unless the user
    // clears the box.
    cSoloErrori->setChecked(true);
    btApplica = nominato(new QPushButton("Filtra", this), "btApplica");
    Griglia = griglia(this, "Griglia", {"id", "Data", "Avviso", "CDL", "Errore"},
                      {"id", "data", "avviso", "cdl", "errore"}, {0, 2200, 1800, 1500, 9000});
    // Hidden from the user but needed: Griglia_DblClick reads the row's id from column 0, so this
    // column must stay first.
    Griglia->setColHidden(0, true);
    auto *riga = new QHBoxLayout;
    riga->addWidget(new QLabel("CDL:", this));
    riga->addWidget(Text2);
    riga->addWidget(new QLabel("Data:", this));
    riga->addWidget(Text1);
    riga->addWidget(new QLabel("formato dd/mm/yyyy", this));
    riga->addWidget(cSoloErrori);
    riga->addWidget(btApplica);
    riga->addStretch(1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(titolo(this, "LOG ZUX -> SAP"));
    v->addLayout(riga);
    v->addWidget(new QLabel("doppio click sulla riga per estrarre il log completo.", this));
    v->addWidget(Griglia, 1);
    connect(btApplica, &QPushButton::clicked, this, &frm_log_zux_sap::btApplica_Click);
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { Griglia_DblClick(r + 1); });
    resize(1100, 600);
}

void frm_log_zux_sap::btApplica_Click()
{
    QList<QStringList> righe;
    // The filter is filled by position, CDL then date then flag. Text2 is the CDL and Text1 the
    // date; swapping them would still compile.
    const QString esito = letturisti::FiltraLogSap({Text2->text(), Text1->text(), cSoloErrori->isChecked()}, righe);
    // Filled before the outcome is tested, so rows of an earlier filter do not stay on screen
    // beside a message about this one.
    riempi(Griglia, righe);
    if (!esito.isEmpty())
        main_prg::MostraMessaggio("", "Log ZUX -> SAP", esito);
}

// Saves the full message of the clicked row and returns the file's path, empty when the row is out
// of range or the extraction failed. The grid supplies just the id; EstraiLogSap finds the message
// by it and writes under DirPrg.
QString frm_log_zux_sap::Griglia_DblClick(int riga)
{
    if (riga < 1 || riga >= Griglia->Rows())
        return {};
    const main_prg::AzioneFinestra azione("Scarico file", "Il log completo non è stato scaricato.");
    QString errore;
    const QString file = letturisti::EstraiLogSap(Griglia->TextMatrix(riga, 0), main_prg::DirPrg, &errore);
    if (file.isEmpty())
        main_prg::MostraPassoFallito("Scarico file", errore);
    else
        main_prg::MostraMessaggio("", "Scarico file", "il log completo è stato scaricato nel file " + file);
    return file;
}

// Meter registry ------------------------------------------------------------------------------------

frm_contatori::frm_contatori(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_contatori");
    setWindowTitle("Anagrafica Contatori");
    tMatricola = nominato(new QLineEdit(this), "tMatricola");
    tMatricolaRadio = nominato(new QLineEdit(this), "tMatricolaRadio");
    Filtra = nominato(new QPushButton("Filtra", this), "Filtra");
    Command2 = nominato(new QPushButton("Statistiche", this), "Command2");
    Command1 = nominato(new QPushButton("Carica nuovi contatori", this), "Command1");
    // The titles must keep the order of the values in the rows from CercaContatori, since riempi
    // places them by position. The id column has an empty key and so cannot be looked up by name.
    Griglia = griglia(
        this, "Griglia",
        {"id", "Marca", "Modello", "DN", "Q3", "R", "Matricola", "Matricola radio", "Chiave", "DDT", "Data DDT"},
        {"", "marca", "modello", "dn", "q3", "r", "matricola", "matricola_radio", "chiave", "ddt", "data_ddt"},
        {600, 1400, 1400, 700, 700, 700, 1600, 1600, 1800, 1200, 1200});
    gStatistiche = griglia(this, "gStatistiche", {"Marca", "Modello", "DN", "Totale"},
                           {"marca", "modello", "dn", "totale"}, {2000, 2000, 1000, 1200});
    // The two grids take turns in the same window: Filtra_Click shows the registry and hides this
    // one, Command2_Click does the reverse.
    gStatistiche->hide();
    lBar = nominato(new QLabel(this), "lBar");
    lBar->hide();
    Label4 = nominato(new QLabel(this), "Label4");
    auto *riga = new QHBoxLayout;
    riga->addWidget(new QLabel("Matricola:", this));
    riga->addWidget(tMatricola);
    riga->addWidget(new QLabel("Matricola radio:", this));
    riga->addWidget(tMatricolaRadio);
    riga->addWidget(Filtra);
    riga->addWidget(Command2);
    riga->addStretch(1);
    riga->addWidget(Command1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(titolo(this, "Anagrafica Contatori"));
    v->addLayout(riga);
    v->addWidget(Griglia, 1);
    v->addWidget(gStatistiche, 1);
    v->addWidget(lBar);
    v->addWidget(Label4);
    connect(Filtra, &QPushButton::clicked, this, &frm_contatori::Filtra_Click);
    connect(Command2, &QPushButton::clicked, this, &frm_contatori::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frm_contatori::Command1_Click);
    resize(1200, 620);
}

// Loads meters from a CSV file chosen by the user; a cancelled dialog or a blank path stops before
// the load begins. Label4, which may hold the count of an earlier load, is hidden at the start and
// comes back on success, so a failed load does not show an old total.
void frm_contatori::Command1_Click()
{
    const main_prg::AzioneFinestra azione("Anagrafica Contatori", "I contatori non sono stati caricati.");
    const ui::Answer a = ui::openFile("Contatori", main_prg::DirIN, "*.csv");
    if (!a.accepted || a.text.trimmed().isEmpty()) {
        main_prg::MostraMessaggio("!", "File non selezionato", "Azione annullata");
        return;
    }
    lBar->show();
    Label4->hide();
    ui::busy(true);
    const letturisti::EsitoContatori e = letturisti::CaricaContatori(a.text, [this](int riga) {
        lBar->setText("Riga: " + QString::number(riga));
        // The load is called from the interface thread; without this line the row counter would
        // not be repainted until it ended.
        QApplication::processEvents();
    });
    ui::busy(false);
    lBar->hide();
    if (!e.ok) {
        main_prg::MostraPassoFallito("Errore caricamento contatori",
                                     "Errorre nell'importazione, verificare il formato del file oppure che i dati non "
                                     "siano già stati caricati\n(" +
                                         e.errore + ")");
        return;
    }
    Label4->setText("Sono stati caricati " + QString::number(e.inseriti) + " nuovi contatori.");
    Label4->show();
}

// StatisticheContatori takes no filter, so the two serial boxes are cleared and do not suggest
// one. A failed read also empties the grid, which would otherwise keep the totals of an earlier
// run.
void frm_contatori::Command2_Click()
{
    gStatistiche->show();
    Griglia->hide();
    tMatricola->clear();
    tMatricolaRadio->clear();
    QList<QStringList> righe;
    if (!letturisti::StatisticheContatori(righe)) {
        riempi(gStatistiche, {});
        main_prg::MostraMessaggio("#", "Anagrafica Contatori", "Errore nella lettura dell'anagrafica contatori");
        return;
    }
    riempi(gStatistiche, righe);
    if (righe.isEmpty())
        main_prg::MostraMessaggio("", "Anagrafica Contatori", "Attenzione, nessun contatore trovato");
}

// Searches by serial number, radio serial number or both; one filled box is enough. The grid is
// emptied before the checks, so a refused or failed search leaves no rows of the previous one.
void frm_contatori::Filtra_Click()
{
    gStatistiche->hide();
    Griglia->show();
    riempi(Griglia, {});
    if (tMatricola->text().isEmpty() && tMatricolaRadio->text().isEmpty()) {
        main_prg::MostraMessaggio("", "Anagrafica Contatori", "Attenzione, impostare almeno un filtro");
        return;
    }
    QList<QStringList> righe;
    if (!letturisti::CercaContatori(tMatricola->text(), tMatricolaRadio->text(), righe)) {
        main_prg::MostraMessaggio("#", "Anagrafica Contatori", "Errore nella lettura dell'anagrafica contatori");
        return;
    }
    riempi(Griglia, righe);
    if (righe.isEmpty())
        main_prg::MostraMessaggio("", "Anagrafica Contatori", "Attenzione, nessun contatore trovato");
}

// Store articles ------------------------------------------------------------------------------------

frm_magazzino::frm_magazzino(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_magazzino");
    setWindowTitle("Magazzino");
    cLetturista = nominato(new QComboBox(this), "cLetturista");
    cEnte = nominato(new QComboBox(this), "cEnte");
    cArticolo = nominato(new QComboBox(this), "cArticolo");
    Command2 = nominato(new QPushButton("Filtra", this), "Command2");
    bAssegna = nominato(new QPushButton("Assegna", this), "bAssegna");
    Command1 = nominato(new QPushButton("XLS", this), "Command1");
    griglia_articoli =
        griglia(this, "griglia_articoli", {"Matricola", "Descrizione"}, {"matricola", "raccoglitore"}, {1800, 4200});
    // Several whole rows can be picked with Ctrl or Shift, and bAssegna_Click sends them in one
    // call.
    griglia_articoli->setSelectionMode(QAbstractItemView::ExtendedSelection);
    griglia_articoli->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia_articoli_assegnati =
        griglia(this, "griglia_articoli_assegnati", {"Term", "Matricola", "articolo", "Descrizione", "stato"},
                {"term", "matricola", "articolo", "raccoglitore", "stato"}, {555, 1800, 1380, 4200, 960});
    // Column 4 holds the state by which aggiorna_griglia_articoli_assegnati colours the rows; it
    // is hidden, not dropped, since the lookup by key needs it.
    griglia_articoli_assegnati->setColHidden(4, true);
    auto *alto = new QHBoxLayout;
    alto->addWidget(titolo(this, "GESTIONE MAGAZZINO"), 1);
    alto->addWidget(new QLabel("letturista:", this));
    alto->addWidget(cLetturista, 1);
    auto *sinistra = new QVBoxLayout;
    sinistra->addWidget(new QLabel("elenco articoli non assegnati", this));
    sinistra->addWidget(griglia_articoli, 1);
    auto *filtri = new QHBoxLayout;
    filtri->addWidget(new QLabel("ente:", this));
    filtri->addWidget(cEnte, 1);
    filtri->addWidget(new QLabel("articolo:", this));
    filtri->addWidget(cArticolo, 1);
    filtri->addWidget(Command2);
    sinistra->addLayout(filtri);
    auto *destra = new QVBoxLayout;
    destra->addWidget(new QLabel("articoli assegnati, doppio clik sulla riga per annullare assegnazione. Articoli in "
                                 "rosso sono disassegnati",
                                 this));
    destra->addWidget(griglia_articoli_assegnati, 1);
    auto *bottoni = new QHBoxLayout;
    bottoni->addStretch(1);
    bottoni->addWidget(bAssegna);
    bottoni->addWidget(Command1);
    destra->addLayout(bottoni);
    auto *centro = new QHBoxLayout;
    centro->addLayout(sinistra, 1);
    centro->addLayout(destra, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(alto);
    v->addLayout(centro, 1);
    connect(Command2, &QPushButton::clicked, this, &frm_magazzino::aggiorna_griglia_articoli);
    connect(cLetturista, &QComboBox::activated, this, &frm_magazzino::aggiorna_griglia_articoli_assegnati);
    connect(bAssegna, &QPushButton::clicked, this, &frm_magazzino::bAssegna_Click);
    connect(Command1, &QPushButton::clicked, this, &frm_magazzino::Command1_Click);
    connect(griglia_articoli_assegnati, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int) { griglia_articoli_assegnati_DblClick(r + 1); });
    resize(1300, 640);
}

// Fills the three combos and leaves them unselected, so the article filter refuses to run until
// client and article are chosen on purpose.
void frm_magazzino::Form_Load()
{
    main_prg::CentraForm(this);
    QStringList voci;
    letturisti::LetturistiMagazzino(voci);
    cLetturista->clear();
    cLetturista->addItems(voci);
    cLetturista->setCurrentIndex(-1);
    letturisti::EntiMagazzino(MySql::DBMain, voci);
    cEnte->clear();
    cEnte->addItems(voci);
    cEnte->setCurrentIndex(-1);
    letturisti::ArticoliMagazzino(voci);
    cArticolo->clear();
    cArticolo->addItems(voci);
    cArticolo->setCurrentIndex(-1);
}

void frm_magazzino::aggiorna_griglia_articoli()
{
    riempi(griglia_articoli, {});
    if (cEnte->currentIndex() < 0 || cArticolo->currentIndex() < 0) {
        main_prg::MostraMessaggio("?", "Filtri obbligatori", "Obbligatorio indicare tutti i filtri");
        return;
    }
    QList<QStringList> righe;
    // The client id follows the last "-" because a name can hold hyphens: "Nord-Est-7" gives 7.
    // Reader entries put the number first and are cut at the first hyphen instead.
    letturisti::ArticoliLiberi(letturisti::EnteDaVoce(cEnte->currentText()), cArticolo->currentText(), righe);
    riempi(griglia_articoli, righe);
}

void frm_magazzino::aggiorna_griglia_articoli_assegnati()
{
    riempi(griglia_articoli_assegnati, {});
    if (cLetturista->currentIndex() < 0)
        return;
    QList<QStringList> righe;
    letturisti::ArticoliAssegnati(letturisti::NumeroDaVoce(cLetturista->currentText()), righe);
    riempi(griglia_articoli_assegnati, righe);
    // Colours go on after riempi, because refilling replaces the rows that carried them. Withdrawn
    // articles stay listed, and the exact text "disassegnato" is what turns a row red.
    for (int r = 1; r < griglia_articoli_assegnati->Rows(); ++r)
        if (Fuzioni::GetValoreGriglia(griglia_articoli_assegnati, r, "stato") == "disassegnato")
            griglia_articoli_assegnati->setRowBackColor(r, QColor(255, 192, 192));
}

// An assignment moves articles from the left grid to the right one, so both are read again; the
// left one uses the filters still set in the combos.
void frm_magazzino::ricarica()
{
    main_prg::AggiornaDopoIlLavoro("gli articoli del magazzino", [this] {
        aggiorna_griglia_articoli();
        aggiorna_griglia_articoli_assegnati();
    });
}

void frm_magazzino::bAssegna_Click()
{
    const main_prg::AzioneFinestra azione("Magazzino", "Gli articoli non sono stati assegnati.");
    const QList<int> scelte = griglia_articoli->AllSelectedRows();
    if (scelte.isEmpty() || cLetturista->currentIndex() < 0) {
        main_prg::MostraMessaggio("!", "Magazzino", "Obbligatorio scegliere almeno un articolo ed un letturista");
        return;
    }
    QStringList matricole;
    // Serials are collected from column 0 before ricarica empties the grid and with it the
    // selection.
    for (int r : scelte)
        matricole << griglia_articoli->TextMatrix(r, 0);
    // AssegnaArticoli moves the articles still in the store, so the count can fall below the
    // request when some have left it meanwhile: with 5 chosen and 3 moved, 2 are reported. That is
    // not treated as a failure; the lists are reloaded and the closing message still follows.
    int assegnati = 0;
    if (!letturisti::AssegnaArticoli(matricole, letturisti::NumeroDaVoce(cLetturista->currentText()), &assegnati)) {
        main_prg::MostraPassoFallito("Errore Magazzino", "Si è verificato un errore. Contattare l'assistenza");
        return;
    }
    ricarica();
    if (assegnati < matricole.size())
        main_prg::MostraMessaggio("!", "Magazzino",
                                  QString::number(matricole.size() - assegnati) +
                                      " articoli non assegnati: non sono più in magazzino");
    main_prg::MostraMessaggio("", "Magazzino", "Finito");
}

// Takes one article back from the reader after a confirmation. Serial and terminal come from the
// clicked row, so the call names the holder shown in the grid.
void frm_magazzino::griglia_articoli_assegnati_DblClick(int riga)
{
    if (riga < 1 || riga >= griglia_articoli_assegnati->Rows())
        return;
    const QString term = Fuzioni::GetValoreGriglia(griglia_articoli_assegnati, riga, "term");
    const QString matricola = Fuzioni::GetValoreGriglia(griglia_articoli_assegnati, riga, "matricola");
    const main_prg::AzioneFinestra azione("Magazzino", "L'articolo non è stato disassegnato.");
    if (!main_prg::MostraMessaggio("?", "Cancellazione", "Confermi di voler disasegnare l'articolo selezionato?"))
        return;
    if (!letturisti::DisassegnaArticolo(matricola, term.toInt())) {
        main_prg::MostraPassoFallito("Errore Magazzino", "Si è verificato un errore. Contattare l'assistenza");
        return;
    }
    ricarica();
}

// Exports the grid of assigned articles, not the free ones. True means the file was written;
// cancelling or a blank path returns false without a message, a failed save returns false after
// one.
bool frm_magazzino::Command1_Click()
{
    const main_prg::AzioneFinestra azione("Salvataggio articoli assegnati", "Il file non è stato salvato.");
    const ui::Answer a = ui::saveFile(
        "Salvataggio articoli assegnati",
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath("griglia.xlsx"), "*.xlsx");
    if (!a.accepted || a.text.trimmed().isEmpty())
        return false;
    if (!griglia_articoli_assegnati->SaveToXlsx(a.text)) {
        main_prg::MostraMessaggio("#", "Salvataggio articoli assegnati", "Impossibile salvare il file " + a.text);
        return false;
    }
    return true;
}
