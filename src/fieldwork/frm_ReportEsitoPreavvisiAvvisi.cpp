/*
 * Searches the outcomes of notices sent to customers, shows them in one of two grids and saves the
 * grid as a workbook or CSV. Form_Load adapts the window to the company and branch: which notice
 * types, filters and buttons are seen and which type is chosen at the start. cEsegui_Click gathers
 * the filters, runs the search and fills the grid that the result names. The radio index, the
 * TipoEsiti value and the choice of grid depend on one another, so they have to change together.
 * Two further buttons update the notices of the current work order and look up a customer's notice
 * mode.
 */
#include "fieldwork/frm_ReportEsitoPreavvisiAvvisi.h"

#include "fieldwork/notices/Avvisi_Esiti.h"
#include "platform/Paths.h"
#include "platform/UiPort.h"
#include "platform/WriteProbe.h"
#include "platform/gui/FlexGrid.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QVBoxLayout>

using platform::FlexGrid;

namespace {

// The lists go by column position: entry 0 is the width of the first heading, and the numbers in
// the Sinistra lists are the columns aligned left. Here column 7, the widest, and column 14, the
// last, are on the left. A heading inserted in the middle shifts everything after it, so both
// lists have to be adjusted with it.
const QList<int> LarghezzeEsiti = {1395, 1245, 1095, 3300, 2655, 2400, 1605, 5400,
                                   1140, 1200, 1395, 1140, 1140, 1140, 1545};
const QList<int> SinistraEsiti = {7, 14};
// The same pair for the second grid, with twelve columns of which 0, 1, 8 and 11 are on the left.
const QList<int> LarghezzeEsiti2 = {3705, 4005, 705, 1695, 1305, 1140, 1140, 1140, 3000, 1965, 1140, 6000};
const QList<int> SinistraEsiti2 = {0, 1, 8, 11};

int sede()
{
    // toInt gives 0 for an empty or non-numeric text, so a branch that is not set is searched as
    // 0.
    return main_prg::Sede_id.toInt();
}

} // namespace

frm_ReportEsitoPreavvisiAvvisi::frm_ReportEsitoPreavvisiAvvisi(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_ReportEsitoPreavvisiAvvisi");
    setWindowTitle("Report esito preavvisi/avvisi consumo anomalo");
    // Without a frame the window has no system close button; the title line is drawn by the form
    // and Command4 closes it.
    setWindowFlag(Qt::FramelessWindowHint);
    aspetto::Colora(this, QColor(64, 64, 64));
    auto *radice = new QVBoxLayout(this);
    lTitolo = aspetto::TitoloSenzaCornice(this, "white");
    radice->addWidget(lTitolo);
    radice->addWidget(creaFiltri());
    radice->addWidget(creaComandi());
    griglia_esiti = new FlexGrid(this);
    griglia_esiti->setObjectName("griglia_esiti");
    griglia_esiti2 = new FlexGrid(this);
    griglia_esiti2->setObjectName("griglia_esiti2");
    radice->addWidget(griglia_esiti, 1);
    radice->addWidget(griglia_esiti2, 1);
    // Headings and widths are set once here. Later searches keep them, because riempi removes only
    // the rows below the heading.
    preparaGriglia(griglia_esiti, campo::IntestazioniEsiti(), LarghezzeEsiti, SinistraEsiti);
    preparaGriglia(griglia_esiti2, campo::IntestazioniEsiti2(), LarghezzeEsiti2, SinistraEsiti2);
    collega();
    // 19650 by 12420 twips, centred on the screen.
    resize(1310, 828);
    main_prg::CentraForm(this);
    // Last, because it shows, hides and fills widgets that all the steps above create.
    Form_Load();
}

QWidget *frm_ReportEsitoPreavvisiAvvisi::creaFiltri()
{
    auto *riquadro = new QGroupBox("  Filtro esiti  ", this);
    riquadro->setStyleSheet("QLabel, QRadioButton, QGroupBox { " + aspetto::StileTesto("white") + " }");
    auto *g = new QGridLayout(riquadro);
    // The order is that of campo::TipoEsiti: tipo() casts the index to the enum and Form_Load does
    // the reverse. The buttons share one parent, which makes Qt keep them mutually exclusive.
    const char *const voci[] = {"Preavvisi letture", "Avvisi consumi", "Preavvisi Sostituzioni"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(voci[i], riquadro);
        Option1[i]->setObjectName(QString("Option1_%1").arg(i));
        g->addWidget(Option1[i], 0, i);
    }
    cEnte = new QComboBox(riquadro);
    cEnte->setObjectName("cEnte");
    cEnte->setPlaceholderText("Scegliere l'ente");
    cEnte->setMinimumContentsLength(28);
    cEnte->setEnabled(false);
    g->addWidget(cEnte, 0, 3, 1, 2);
    // Adds a label with its edit box in the next column and returns the box. The label is handed
    // back only when asked for: Form_Load hides the contract and round boxes on some branches, and
    // their labels must go with them.
    auto casella = [&](const char *nome, const QString &etichetta, int riga, int colonna, QWidget **label) {
        auto *l = new QLabel(etichetta, riquadro);
        auto *t = new QLineEdit(riquadro);
        t->setObjectName(nome);
        g->addWidget(l, riga, colonna);
        g->addWidget(t, riga, colonna + 1);
        if (label)
            *label = l;
        return t;
    };
    tDataIn = casella("tDataIn", "da data (dd/mm/yyyy):", 1, 0, nullptr);
    tDataOut = casella("tDataOut", "a data:", 1, 2, nullptr);
    tContratto = casella("tContratto", "Contratto/codice utente:", 2, 0, &etichettaContratto);
    // Digits only: the code goes into the statement as a number.
    tContratto->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), tContratto));
    tGiro = casella("tGiro", "Codice giro (sep. da virgola):", 2, 2, &etichettaGiro);
    return riquadro;
}

QWidget *frm_ReportEsitoPreavvisiAvvisi::creaComandi()
{
    auto *riga = new QWidget(this);
    auto *l = new QHBoxLayout(riga);
    cEsegui = aspetto::Bottone("Esegui ricerca", "cEsegui", riga);
    cReportXls = aspetto::Bottone("Crea report in Excel", "cReportXls", riga);
    cReportCSV = aspetto::Bottone("Crea report in CSV", "cReportCSV", riga);
    cAggiornaEsitiAvvisi = aspetto::Bottone("Aggiorna esito Avvisi Consumi Anomali", "cAggiornaEsitiAvvisi", riga);
    cVerifica = aspetto::Bottone("Verifica modalità preavviso", "cVerifica", riga);
    // Holds the answer of cVerifica_Click; a new search or a new check empties it.
    Label3 = new QLabel(riga);
    Label3->setObjectName("Label3");
    Label3->setStyleSheet(aspetto::StileTesto("yellow"));
    Command4 = aspetto::Bottone("Uscita", "Command4", riga);
    for (QWidget *w :
         std::initializer_list<QWidget *>{cEsegui, cReportXls, cReportCSV, cAggiornaEsitiAvvisi, cVerifica, Label3})
        l->addWidget(w);
    l->addStretch();
    l->addWidget(Command4);
    return riga;
}

void frm_ReportEsitoPreavvisiAvvisi::collega()
{
    connect(cEsegui, &QPushButton::clicked, this, &frm_ReportEsitoPreavvisiAvvisi::cEsegui_Click);
    // Both exports share one method, and the extension selects the format. It includes the dot,
    // since it is also appended to the proposed file name and to the dialog's filter.
    connect(cReportXls, &QPushButton::clicked, this, [this] { EsportaGrigliaQuery(".xlsx"); });
    connect(cReportCSV, &QPushButton::clicked, this, [this] { EsportaGrigliaQuery(".csv"); });
    connect(Command4, &QPushButton::clicked, this, &QDialog::reject);
    connect(cVerifica, &QPushButton::clicked, this, &frm_ReportEsitoPreavvisiAvvisi::cVerifica_Click);
    connect(cAggiornaEsitiAvvisi, &QPushButton::clicked, this,
            &frm_ReportEsitoPreavvisiAvvisi::cAggiornaEsitiAvvisi_Click);
    // clicked comes only from the operator. The setChecked in Form_Load does not send it, which is
    // why Form_Load sets the state of cEnte itself.
    for (int i = 0; i < 3; ++i)
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
}

void frm_ReportEsitoPreavvisiAvvisi::Form_Load()
{
    const campo::AspettoEsiti a = campo::AspettoReportEsiti(main_prg::Azienda, sede());
    Option1[0]->setVisible(a.letture);
    Option1[1]->setVisible(a.avvisi);
    Option1[2]->setVisible(a.sostituzioni);
    Option1[int(a.scelto)]->setChecked(true);
    const bool base = main_prg::Azienda == u"BASE";
    // Other companies always see the first grid; BASE sees it at the start only if it has the
    // reading notices and not the update button. The second grid starts hidden, and cEsegui_Click
    // brings it up.
    griglia_esiti->setVisible(!base || (a.letture && !a.aggiorna));
    griglia_esiti2->setVisible(false);
    cAggiornaEsitiAvvisi->setVisible(a.aggiorna);
    for (QWidget *w : std::initializer_list<QWidget *>{tContratto, tGiro, etichettaContratto, etichettaGiro})
        w->setVisible(a.codiceEGiro);
    cReportCSV->setVisible(a.csv);
    if (a.periodo) {
        const QString oggi = QDate::currentDate().toString("dd/MM/yyyy");
        // Proposes the current month up to today. The last 8 characters of dd/MM/yyyy are
        // "/MM/yyyy", so putting "01" in front gives the first day of the month.
        tDataIn->setText("01" + oggi.right(8));
        tDataOut->setText(oggi);
    }
    cVerifica->setVisible(a.verifica);
    // Whether the collection exists is asked only where the button is shown at all; if it is
    // absent the button stays visible but disabled.
    cVerifica->setEnabled(a.verifica && campo::EsisteRaccoltaModalita());
    cEnte->addItems(campo::EntiReportEsiti(a.modelliEnti));
    cEnte->setEnabled(a.enteAttivo);
    // The first entry is preselected only if the branch wants it and the list has one; with -1 the
    // combo shows its placeholder and the search gets an empty name.
    cEnte->setCurrentIndex(a.primoEnte && cEnte->count() > 0 ? 0 : -1);
}

void frm_ReportEsitoPreavvisiAvvisi::Option1_Click(int indice)
{
    // Only the replacement notices, index 2, let the operator choose from cEnte. Disabling the
    // combo keeps its entry, which is there again on return to that type.
    cEnte->setEnabled(indice == 2);
}

campo::TipoEsiti frm_ReportEsitoPreavvisiAvvisi::tipo() const
{
    for (int i = 0; i < 3; ++i)
        if (Option1[i]->isChecked())
            return campo::TipoEsiti(i);
    // Reached only if no button is checked.
    return campo::TipoEsiti::PreavvisiLetture;
}

void frm_ReportEsitoPreavvisiAvvisi::preparaGriglia(FlexGrid *g, const QStringList &intestazioni,
                                                    const QList<int> &larghezze, const QList<int> &aSinistra)
{
    QStringList formato;
    // Builds a format such as "^A|<B": "^" centres the column, "<" aligns it left, and "|"
    // separates the headings.
    for (int c = 0; c < intestazioni.size(); ++c)
        formato << (aSinistra.contains(c) ? "<" : "^") + intestazioni[c];
    g->setRows(0);
    g->FormatString(formato.join('|'));
    for (int c = 0; c < larghezze.size(); ++c)
        g->setColWidth(c, larghezze[c]);
}

// Replaces the results but keeps row 0, the heading. Each cell is aligned as it is added, to match
// its heading.
void frm_ReportEsitoPreavvisiAvvisi::riempi(FlexGrid *g, const QList<QStringList> &righe, const QList<int> &aSinistra)
{
    g->setRows(1);
    for (const QStringList &r : righe) {
        g->AddItem(r.join('\t'));
        // Rows() includes the heading and item() does not, so the row just added is Rows() - 2:
        // after the first AddItem Rows() is 2 and the item row is 0.
        for (int c = 0; c < g->Cols(); ++c)
            if (QTableWidgetItem *it = g->item(g->Rows() - 2, c))
                it->setTextAlignment(aSinistra.contains(c) ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
}

void frm_ReportEsitoPreavvisiAvvisi::cEsegui_Click()
{
    Label3->clear();
    campo::FiltriEsiti f;
    f.tipo = tipo();
    f.ente = cEnte->currentIndex() >= 0 ? cEnte->currentText() : QString();
    f.dataIn = tDataIn->text().trimmed();
    f.dataOut = tDataOut->text().trimmed();
    f.contratto = tContratto->text().trimmed();
    f.giro = tGiro->text();
    f.azienda = main_prg::Azienda;
    f.sede = sede();
    ui::busy(true);
    const campo::RisultatoEsiti r = campo::CercaEsiti(f);
    ui::busy(false);
    // A failed search returns before the grids are touched, so they still show the previous
    // results. The busy state has already ended when the message appears.
    if (!r.ok) {
        esiti::Mostra(r);
        return;
    }
    // On BASE the two types have grids with different columns, and the one that fits the search
    // takes the place of the other. For other companies the visibility set by Form_Load stays.
    if (f.azienda == u"BASE") {
        griglia_esiti->setVisible(f.tipo == campo::TipoEsiti::PreavvisiLetture);
        griglia_esiti2->setVisible(f.tipo == campo::TipoEsiti::AvvisiConsumi);
    }
    if (r.seconda)
        riempi(griglia_esiti2, r.righe, SinistraEsiti2);
    else
        riempi(griglia_esiti, r.righe, SinistraEsiti);
    main_prg::ScriviLog(r.istruzione);
    // An empty grid alone would look like a search that did not run.
    if (r.righe.isEmpty())
        main_prg::MostraMessaggio("", "Nessun esito trovato",
                                  "Nessun esito corrisponde ai filtri indicati: prego scegliere un altro tipo di "
                                  "avviso, un altro periodo o un altro contratto o giro");
}

// The grid to export, by company and by the type checked at the time of the call. For reading and
// consumption notices the choice agrees with the grid that cEsegui_Click makes visible.
FlexGrid *frm_ReportEsitoPreavvisiAvvisi::grigliaSalvata() const
{
    return main_prg::Azienda == u"BASE" && tipo() == campo::TipoEsiti::AvvisiConsumi ? griglia_esiti2 : griglia_esiti;
}

void frm_ReportEsitoPreavvisiAvvisi::EsportaGrigliaQuery(const QString &estensione)
{
    const main_prg::AzioneFinestra azione("Esportazione in file Excel", "Il report non è stato salvato");
    const QString cartella = main_prg::DirOUT.isEmpty() ? QDir::homePath() : main_prg::DirOUT;
    const ui::Answer a = ui::saveFile("Salvataggio Query", cartella + "/griglia" + estensione, "*" + estensione);
    // A cancelled dialog writes nothing.
    if (!a.accepted || a.text.trimmed().isEmpty())
        return;
    QString percorso = a.text;
    // Turns a doubled dot before the extension into one: "griglia..csv" becomes "griglia.csv".
    percorso.replace("..", ".");
    const FlexGrid *g = grigliaSalvata();
    QString errore;
    bool ok = false;
    if (estensione == u".xlsx") {
        ok = g->SaveToXlsx(percorso, &errore);
    } else {
        QList<QStringList> righe;
        // Starts from row 0, so the heading becomes the first line of the CSV.
        for (int r = 0; r < g->Rows(); ++r) {
            QStringList celle;
            for (int c = 0; c < g->Cols(); ++c)
                celle << g->TextMatrix(r, c);
            righe << celle;
        }
        const QByteArray testo = campo::TestoCsvEsiti(righe);
        QSaveFile f(percorso);
        // The report is put in place only whole: a short write leaves no cut file.
        ok = f.open(QIODevice::WriteOnly) && platform::writeprobe::write(f, testo) == testo.size() &&
             Fuzioni::ConfermaSalvataggio(f);
        // Read in either case, but shown only if one of the steps failed.
        errore = platform::paths::writeError(f);
    }
    if (!ok) {
        main_prg::MostraMessaggio("#", "Esportazione in file Excel", "Errore nel salvare il report [ " + errore + " ]");
        return;
    }
    main_prg::MostraMessaggio("", "Esportazione in file Excel", "Processo concluso con successo.");
}

void frm_ReportEsitoPreavvisiAvvisi::cAggiornaEsitiAvvisi_Click()
{
    // A run: the page that failed keeps the closing from telling success.
    const main_prg::CorsaUnMessaggio corsa;
    ui::busy(true);
    // Works on the current work order and takes no account of the filters on this window. The
    // result carries its own kind, title and text for a failure, or the number of notices updated.
    const campo::EsitoAggiornamento e = campo::AggiornaEsitiAvvisi(main_prg::LavorazioneCorrente);
    ui::busy(false);
    if (!e.ok) {
        corsa.Concludi(e.tipo, e.titolo, e.testo);
        return;
    }
    corsa.Concludi("", "Zux 4",
                   "L'aggiornamento è avvenuto con successo su " + QString::number(e.avvisati) + " avvisi.");
}

void frm_ReportEsitoPreavvisiAvvisi::cVerifica_Click()
{
    Label3->clear();
    const QString codice = tContratto->text().trimmed();
    if (codice.isEmpty()) {
        main_prg::MostraMessaggio("", "Verifica modalita preavviso", "Indicare prima il codice utente");
        return;
    }
    QString errore;
    const QString testo = campo::ModalitaPreavviso(codice, errore);
    // Failure is told by errore, not by an empty testo: an empty answer without an error simply
    // leaves Label3 blank.
    if (!errore.isEmpty()) {
        main_prg::MostraMessaggio("#", "Verifica modalita preavviso", "Errore imprevisto [ " + errore + " ]");
        return;
    }
    Label3->setText(testo);
}
