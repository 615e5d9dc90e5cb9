// The report panel of the readers' window: the dispatcher from the chosen title to its report, the
// steps each report takes over the panel (right, readers, period, questions, pickers) and what the
// grid viewer shows and saves. Screenshots go to ZUX_GRAB_DIR when it is set.

#include "platform/Spreadsheet.h"
#include "platform/gui/FlexGrid.h"
#include "readers/FixtureReport.h"
#include "readers/frm_Letturisti.h"
#include "readers/registry/Letturisti.h"
#include "readers/reports/Report_Lavorazioni.h"
#include "shared/frm_Griglia_Excel.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "startup/Installazione.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/Schermate.h"
#include "support/TestFiles.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What the viewer showed: every cell by grid row, with the look of some cells.
struct Visto {
    // Stays false until the viewer opens, which is how a test proves that a report stopped early.
    bool mostrato = false;
    QString titolo;
    // Row 0 holds the headings, so a size of 4 means three rows below them.
    QList<QStringList> righe;
    QStringList chiavi;
    QList<int> nascoste;
};

class FinestraReportTest : public zt::ReportDbTest {
protected:
    // Held by pointer so that TearDown can destroy the window before the base class takes down the
    // database, and a test can replace it with another installation's.
    std::unique_ptr<frm_Letturisti> w;
    Visto visto;
    // Runs while the viewer is open, for what visto doesn't keep, such as colours, fonts, widths
    // and buttons. It stays set for later reports of the same test.
    std::function<void(frm_Griglia_Excel &)> nelVisore;
    // Name of the picture to take of the viewer; empty takes none.
    QString schermata;

    // Loads the data set first, because the window is built and loaded on what the database holds
    // at that moment.
    void apri(const QString &dati, const QString &azienda = "BASE")
    {
        caricaDati(zt::testDataPath("readers/report/dati/" + dati));
        finestra(azienda);
    }
    // A fresh window of that installation on the data loaded.
    void finestra(const QString &azienda)
    {
        // Set before the window loads, since the titles offered in Combo1 depend on the
        // installation.
        main_prg::Azienda = azienda;
        w = std::make_unique<frm_Letturisti>();
        w->Form_Load();
        // The opening timer's handler is called directly, so the tests needn't wait for an event
        // loop to fire it.
        w->timer_apertura_Timer();
        // Stands in for the person at the viewer: it copies the grid, takes the picture if one is
        // wanted, runs the test's hook and closes with result 1. The viewer is modal, so all this
        // happens inside Command4_Click and visto is ready when esegui returns.
        port.onModal("frm_Griglia_Excel", [this](QObject *o) {
            auto *v = qobject_cast<frm_Griglia_Excel *>(o);
            platform::FlexGrid *g = v->griglia_excel;
            // Drops the rows of an earlier report before the new ones are appended.
            visto = {};
            visto.mostrato = true;
            visto.titolo = v->windowTitle();
            for (int r = 0; r < g->Rows(); ++r) {
                QStringList celle;
                for (int c = 0; c < g->Cols(); ++c)
                    celle << g->TextMatrix(r, c);
                visto.righe << celle;
            }
            for (int c = 0; c < g->Cols(); ++c) {
                visto.chiavi << g->ColKey(c);
                if (g->ColHidden(c))
                    visto.nascoste << c;
            }
            if (!schermata.isEmpty()) {
                v->resize(1400, 700);
                zt::salvaSchermata(v, schermata);
            }
            // Comes last, so the copy and the picture show the grid as the report left it,
            // whatever the hook does.
            if (nelVisore)
                nelVisore(*v);
            return 1;
        });
    }
    void TearDown() override
    {
        // Left to the destructor, the window would outlive the base TearDown and be destroyed
        // after it.
        w.reset();
        zt::expectNoModalLeft();
        zt::ReportDbTest::TearDown();
    }
    // Selects readers by number, replacing any earlier selection.
    void seleziona(std::initializer_list<const char *> numeri)
    {
        platform::FlexGrid *g = w->Griglia_Letturisti;
        g->clearSelection();
        for (const char *n : numeri) {
            const int r = g->FindRow(n, g->ColIndex("numero"));
            // Row 0 is the heading, so a found reader is above 0. A failed assertion leaves this
            // helper only; the calling test goes on.
            ASSERT_GT(r, 0) << n;
            // The grid counts its heading as row 0 but the Qt model doesn't, hence r - 1. Select
            // without Clear adds each reader to those already chosen.
            g->selectionModel()->select(g->model()->index(r - 1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Runs a report the way the panel does: choose the title, then press the button. Answers to
    // its questions must be queued in port beforehand, as the boxes open during the click.
    void esegui(const QString &titolo)
    {
        w->Combo1->setCurrentIndex(w->Combo1->findText(titolo));
        // findText gives -1 for a title this installation doesn't offer, so a missing title is
        // caught here and not taken for a silent report.
        ASSERT_GE(w->Combo1->currentIndex(), 0) << titolo.toStdString();
        w->Command4_Click();
    }
    // A year missing from the list leaves nothing selected, without a failure here.
    void anno(const QString &a) { w->cAnno->setCurrentIndex(w->cAnno->findText(a)); }
    // The message texts in order since the last port.clear(), which lets a test compare the whole
    // conversation at once.
    QStringList testi() const
    {
        QStringList t;
        for (const ui::Request &r : port.messages())
            t << r.text;
        return t;
    }
};

TEST_F(FinestraReportTest, OgniTitoloRaggiungeIlSuoReport)
{
    apri("lavorazioni");
    // With nothing chosen on the panel each report stops at its first step, with its own message.
    const struct {
        const char *titolo;
        const char *primo;
    } casi[] = {
        {"Carichi letturisti", "Prego selezionare almeno un letturista"},
        {"Elenco misuratori per accessibilità", "Prego selezionare un mese"},
        {"Elenco misuratori per segnalazione", "Prego selezionare un mese"},
        {"Fatturazione orizzontale", "Prego selezionare almeno un letturista al quale eseguire una stampa rendimenti"},
        {"Fatturazione verticale", "Prego selezionare almeno un letturista al quale eseguire una stampa rendimenti"},
        {"Orario lavorativo letturista", "Prego selezionare almeno un letturista"},
        {"Rendimenti gg per ora", "Prego selezionare almeno un letturista al quale eseguire una stampa rendimenti"},
        {"Rendimento giornaliero per lavorazione", "Prego selezionare almeno un letturista"},
        {"Report per segnalazione", "Prego selezionare almeno un letturista"},
        {"Riepilogo q.tà giorni e ore lavorate", "Prego selezionare almeno un letturista"},
        {"Riepilogo q.tà giorni per mese", "Prego selezionare almeno un letturista"},
        {"Riepilogo segnalazioni", "Prego selezionare una lavorazione dal menù a tendina qui a sinistra"},
        {"Riepilogo segnalazioni per letturista", "Prego selezionare almeno un letturista"},
        {"Sommario lavorazione", "Prego selezionare una lavorazione dal menù a tendina qui a sinistra"},
        {"Sommario lavorazione per periodo", "Prego selezionare un mese"},
        {"Sostituzione contatori", "Prego selezionare un anno"},
        {"Statistiche Controlli Operatori", "Prego selezionare un mese"},
        {"TIBO - Resa letture",
         "Prego selezionare un giorno oppure un range di giorni oppure un mese e/oppure un anno  "},
    };
    // Ties the table to the combo: a title added to BASE without a row here fails. The 18 rows are
    // the 17 fixed titles and the one BASE adds.
    ASSERT_EQ(w->Combo1->count(), int(std::size(casi)));
    for (const auto &c : casi) {
        SCOPED_TRACE(c.titolo);
        // Without this the last message could be that of the previous title.
        port.clear();
        // The daily yield asks its question before anything else.
        if (QString(c.titolo) == "Rendimento giornaliero per lavorazione")
            port.answerNo();
        esegui(c.titolo);
        // last() on an empty list is undefined, so the case must stop here when nothing was said.
        ASSERT_FALSE(port.messages().isEmpty());
        EXPECT_EQ(port.messages().last().text, c.primo) << port.dump().toStdString();
        EXPECT_FALSE(visto.mostrato);
    }
    // A text that is no title does nothing.
    port.clear();
    w->Combo1->setCurrentIndex(-1);
    w->Command4_Click();
    // Looks at requests, not just messages, so that a question or a picker would be noticed too.
    EXPECT_TRUE(port.requests.isEmpty()) << port.dump().toStdString();
}

TEST_F(FinestraReportTest, DirittoEConsuntiviPerEntiDellUtente)
{
    apri("lavorazioni", "SOMBREL_SPA");
    const struct {
        // "Non ci sono dati" is the good outcome here: it shows that the title passed the check
        // and the report went on to look for data.
        const char *titolo, *enti, *messaggio;
    } casi[] = {
        {"Trumela L1 - Consuntivazione", "15", "Il report selezionato non è disponibile!"},
        {"Trumela L1 - Consuntivazione", "5,6", "Non ci sono dati nel periodo indicato"},
        {"Sombrel - Consuntivazione", "2,3", "Il report selezionato non è disponibile!"},
        {"Sombrel - Consuntivazione", "", "Non ci sono dati nel periodo indicato"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.titolo) + " [" + c.enti + "]");
        port.clear();
        // Changed after the window was built, so the title is still in the combo and the refusal
        // has to come when the report is run.
        main_prg::ElencoEntiUtente = c.enti;
        esegui(c.titolo);
        EXPECT_EQ(testi(), QStringList{c.messaggio});
    }
    // Without the right nothing runs, whatever the title.
    main_prg::ModalitaAccesso = 2;
    main_prg::PermessiUtilizzatore.fatturazioni = false;
    port.clear();
    // Shown by hand as a marker. A refused run must leave the bar alone, while the permitted one
    // below hides it.
    w->bar->setVisible(true);
    esegui("Sommario lavorazione");
    EXPECT_EQ(testi(), QStringList{"Non hai i permessi per accedere a questa funzionalità"});
    // isVisibleTo tells whether the bar would show with its window. isVisible would be false
    // anyway, because the window itself is never shown.
    EXPECT_TRUE(w->bar->isVisibleTo(w.get()));
    main_prg::PermessiUtilizzatore.fatturazioni = true;
    port.clear();
    esegui("Sommario lavorazione");
    EXPECT_FALSE(w->bar->isVisibleTo(w.get()));
}

TEST_F(FinestraReportTest, SommarioPerPeriodoConPromemoria)
{
    apri("lavorazioni");
    w->cMese->setCurrentIndex(2);
    anno("2024");
    schermata = "report_sommario_lavorazione_per_periodo";
    esegui("Sommario lavorazione per periodo");
    // The reminder is a message but not a refusal: it is the one text shown, and the grid still
    // opens after it.
    EXPECT_EQ(testi(), QStringList{letturisti::PromemoriaLavorazioni});
    ASSERT_TRUE(visto.mostrato);
    ASSERT_EQ(visto.righe.size(), 4);
    // The last column is the ratio of the two before it, 150 / 4 = 37.5, written with the Italian
    // comma and two decimals.
    EXPECT_EQ(visto.righe[1], QStringList({"412", "03", "2024", "ACQUA MARZO", "150", "4", "37,50"}));
    w->resize(1440, 860);
    zt::salvaSchermata(w.get(), "report_pannello_letturisti");
}

TEST_F(FinestraReportTest, IlPeriodoRestaSulPannelloEIlTotaleERosso)
{
    apri("giornate");
    seleziona({"12"});
    // Only the end date is given; the check on lDataIn after the run shows that the completed
    // start date reaches the panel as well as the report.
    w->lDataOut->setText("06/02/2024");
    port.answerNo();
    schermata = "report_rendimento_giornaliero";
    nelVisore = [](frm_Griglia_Excel &v) {
        platform::FlexGrid *g = v.griglia_excel;
        // Rows() counts the heading, so the last row, the total, is at Rows() - 1.
        const int totale = g->Rows() - 1;
        EXPECT_EQ(g->TextMatrix(totale, 3), "Totale per giorno");
        EXPECT_EQ(g->CellBackColor(totale, 4), QColor(255, 0, 0));
        // An invalid colour means the cell has no background of its own: the red doesn't cover the
        // cells to the left of the label.
        EXPECT_FALSE(g->CellBackColor(totale, 2).isValid());
        // item() doesn't count the heading, so totale - 1 is the same total row that TextMatrix
        // calls totale.
        EXPECT_TRUE(g->item(totale - 1, 0)->font().bold());
        EXPECT_TRUE(g->horizontalHeaderItem(0)->font().bold());
        // Widths are set in twips and kept in pixels, 15 twips each at 96 dpi, so they come back
        // as multiples of 15; 2400 is 160 pixels and returns whole.
        EXPECT_EQ(g->ColWidth(1), 2400 / 15 * 15);
        // Day columns are keyed by their date. A period of one day has just this one, at column 4.
        EXPECT_EQ(g->ColIndex("06/02/2024"), 4);
    };
    esegui("Rendimento giornaliero per lavorazione");
    ASSERT_TRUE(visto.mostrato) << port.dump().toStdString();
    EXPECT_EQ(w->lDataIn->text(), "06/02/2024");
    EXPECT_EQ(visto.righe.size(), 4);

    // A month without a year: the year list shows its first year afterwards.
    port.clear();
    // Reset by hand because the next report isn't expected to open the viewer, and the old rows
    // would still say that it did.
    visto = {};
    // The labels must go first: dates win over month and year, and the combos below would not be
    // read.
    w->lDataIn->clear();
    w->lDataOut->clear();
    w->cMese->setCurrentIndex(1);
    w->cAnno->setCurrentIndex(-1);
    esegui("Riepilogo q.tà giorni e ore lavorate");
    EXPECT_EQ(w->cAnno->currentIndex(), 0);
    EXPECT_EQ(testi(), QStringList{"Non ci sono dati nel periodo indicato"});
    EXPECT_FALSE(visto.mostrato);
}

TEST_F(FinestraReportTest, UnaColonnaStrettaSiAllargaAlSuoTesto)
{
    apri("giornate");
    seleziona({"5", "12"});
    w->lDataIn->setText("29/01/2024");
    w->lDataOut->setText("07/02/2024");
    nelVisore = [](frm_Griglia_Excel &v) {
        platform::FlexGrid *g = v.griglia_excel;
        QFont grassetto = g->horizontalHeader()->font();
        // Headings are drawn bold, and bold text is wider, so the heading is measured in that font
        // and the cell text below in the grid's own.
        grassetto.setBold(true);
        // "Terminale" and "Ora" are 600 twips wide, made for a narrower font than today's.
        EXPECT_GE(g->columnWidth(0), QFontMetrics(grassetto).horizontalAdvance("Terminale"));
        EXPECT_GE(g->columnWidth(4), QFontMetrics(g->font()).horizontalAdvance("09:00"));
        // A column wide enough for its texts keeps the report's width.
        EXPECT_EQ(g->ColWidth(1), 3900 / 15 * 15);
    };
    esegui("Rendimenti gg per ora");
    ASSERT_TRUE(visto.mostrato) << port.dump().toStdString();
}

TEST_F(FinestraReportTest, SogliaDellOrarioLavorativo)
{
    apri("giornate", "XZ");
    seleziona({"12"});
    w->lDataIn->setText("06/02/2024");
    // An answer out of range or a cancelled box ends the report before anything is read.
    for (const char *risposta : {"547", "x", ""}) {
        SCOPED_TRACE(risposta);
        port.clear();
        if (*risposta)
            port.answerInput(risposta);
        else
            port.cancel();
        esegui("Orario lavorativo letturista");
        ASSERT_EQ(port.messages().size(), 1) << port.dump().toStdString();
        // Only the fixed beginning is compared, since the text goes on after the bracket.
        EXPECT_TRUE(port.messages()[0].text.startsWith("Errore nel recupero informazioni [ "));
        EXPECT_FALSE(visto.mostrato);
    }
    port.clear();
    port.answerInput("14");
    schermata = "report_orario_lavorativo";
    nelVisore = [](frm_Griglia_Excel &v) {
        platform::FlexGrid *g = v.griglia_excel;
        // The threshold is 14 minutes, 14 * 60 = 840 seconds. A pause of exactly that length is
        // not marked; the mark is for longer ones.
        EXPECT_FALSE(g->CellBackColor(2, 0).isValid()); // 840 seconds
        EXPECT_EQ(g->CellBackColor(3, 0), QColor(0x66, 0xFF, 0xFF));
        // Column 8 has the colour of column 0: the mark runs along the row and isn't limited to
        // the time.
        EXPECT_EQ(g->CellBackColor(3, 8), QColor(0x66, 0xFF, 0xFF));
    };
    esegui("Orario lavorativo letturista");
    ASSERT_TRUE(visto.mostrato) << port.dump().toStdString();
    const ui::Request &domanda = port.requests.first();
    EXPECT_EQ(domanda.title + "|" + domanda.text + "|" + domanda.value, "Filtro per minuti|Indica i minuti|14");
}

TEST_F(FinestraReportTest, ElencoPerSegnalazioneDalSelettore)
{
    apri("misuratori");
    w->cMese->setCurrentIndex(2);
    anno("2024");
    // A cancelled picker ends the report quietly.
    port.cancel();
    esegui("Elenco misuratori per segnalazione");
    EXPECT_TRUE(testi().isEmpty()) << port.dump().toStdString();
    EXPECT_FALSE(visto.mostrato);
    port.answerChoiceText("12-Contatore rotto");
    esegui("Elenco misuratori per segnalazione");
    ASSERT_TRUE(visto.mostrato);
    // Six meters below the heading row.
    EXPECT_EQ(visto.righe.size(), 7);
    EXPECT_EQ(visto.righe[1][5], "12B");
}

TEST_F(FinestraReportTest, ILavoriSuUnaLavorazioneNonToccanoQuellaAperta)
{
    apri("lavorazioni");
    // Values unlike the work order 418 reported on below, so that a report which switches the open
    // work order and doesn't put it back is noticed.
    main_prg::LavorazioneCorrente = "77";
    main_prg::AppaltoCorrente = "4";
    ASSERT_TRUE(PARAMETRIZZAZIONI_ENTI::CaricaSegnalazioni(2, "1"));
    // A copy, not a reference: it must keep the old text if a report reloads the shared table.
    const QString catalogo = Fuzioni::TabellaSegnalazioni[0].Descrizione;
    ASSERT_EQ(catalogo, "2-1");
    // The entry has the form the panel's list uses, number, padding, dash and name, from which the
    // report takes 418.
    w->cLavSommario->addItem("418    - DUE FORNITURE");
    w->cLavSommario->setCurrentIndex(w->cLavSommario->count() - 1);
    // Two supply types: the letter is asked, and only A, G or E are taken.
    port.answerInput("X");
    esegui("Riepilogo segnalazioni");
    EXPECT_EQ(testi(), QStringList{"Campo obbligatorio, i valori ammessi sono A oppure G oppure E. Ripetere "
                                   "l'operazione"});
    port.clear();
    // Lower case and a trailing blank are accepted, and the heading "ESITI RILEVAZIONE GAS" shows
    // that "g " was taken as G.
    port.answerInput("g ");
    esegui("Riepilogo segnalazioni");
    ASSERT_TRUE(visto.mostrato);
    EXPECT_EQ(visto.righe[0][0], "ESITI RILEVAZIONE GAS");
    EXPECT_EQ(port.requests.first().text, letturisti::DomandaFornitura);
    visto = {};
    esegui("Sommario lavorazione");
    ASSERT_TRUE(visto.mostrato);
    EXPECT_EQ(visto.righe[1], QStringList({"LETTURE IN CARICO", "14"}));
    // Compared after both reports, so either of them would be caught leaving its own work order,
    // contract or catalogue behind.
    EXPECT_EQ(main_prg::LavorazioneCorrente, "77");
    EXPECT_EQ(main_prg::AppaltoCorrente, "4");
    EXPECT_EQ(Fuzioni::TabellaSegnalazioni[0].Descrizione, catalogo);
}

TEST_F(FinestraReportTest, CarichiUnFilePerLetturista)
{
    apri("misuratori");
    QTemporaryDir cartella;
    // The closing slash is part of the value: the final message quotes DirPrg exactly as it is set
    // here.
    main_prg::DirPrg = cartella.path() + "/";
    // Reader 9, who has no load, sits between two who have one, to show that the run goes on after
    // him and still writes 12.xlsx.
    seleziona({"5", "9", "12"});
    esegui("Carichi letturisti");
    // Order matters: the notice for reader 9 comes during the run, the folder message once at the
    // end.
    EXPECT_EQ(testi(), QStringList({"Il terminale 9 non ha letture allo stato ASS o CAR",
                                    "I file relativi ai letturisti scelti sono stati salvati nella cartella " +
                                        main_prg::DirPrg}));
    EXPECT_FALSE(visto.mostrato);
    EXPECT_FALSE(QFile::exists(cartella.filePath("9.xlsx")));
    const auto righe = platform::spreadsheet::readSheet(cartella.filePath("5.xlsx"), 0);
    ASSERT_TRUE(righe.has_value());
    // Guards at(3) below, which must not be reached on a shorter sheet.
    ASSERT_GE(righe->size(), 4);
    EXPECT_EQ(righe->at(1), QStringList({"Terminale: 5", "Lavorazione: 120 - LAV 120 (K120)"}));
    EXPECT_EQ(righe->at(3), QStringList({"TORINO", "VIA ROMA", "1", "", "10100", "A", "A", "2"}));
    EXPECT_TRUE(QFile::exists(cartella.filePath("12.xlsx")));
    // The folder is deleted with cartella at the end of the test, so the global must not go on
    // pointing to it.
    main_prg::DirPrg.clear();
}

// No reader chosen has a load: no file is written, and none is said to be.
TEST_F(FinestraReportTest, CarichiSenzaLettureNonDiconoFileSalvati)
{
    apri("misuratori");
    QTemporaryDir cartella;
    main_prg::DirPrg = cartella.path() + "/";
    seleziona({"9"});
    esegui("Carichi letturisti");
    // A whole-list comparison: the closing message about saved files would make it fail.
    EXPECT_EQ(testi(), QStringList({"Il terminale 9 non ha letture allo stato ASS o CAR"}));
    EXPECT_TRUE(QDir(cartella.path()).isEmpty());
    main_prg::DirPrg.clear();
}

TEST_F(FinestraReportTest, IlVisoreSalvaInExcelEInCsv)
{
    apri("misuratori");
    QTemporaryDir cartella;
    anno("2024");
    seleziona({"5"});
    schermata = "report_sostituzione_contatori";
    // Capturing by reference works because the viewer opens and closes within esegui, while
    // cartella is still alive.
    nelVisore = [&](frm_Griglia_Excel &v) {
        // Each file answer is queued just before the export that asks for it.
        port.answerFile(cartella.filePath("sostituzioni.xlsx"));
        EXPECT_TRUE(v.btEsportaExcel_Click());
        // The doubled dot is deliberate: the file is looked for below as "sostituzioni.csv", so
        // the export must reduce the two dots to one.
        port.answerFile(cartella.filePath("sostituzioni..csv"));
        EXPECT_TRUE(v.btEsportaCsv_Click());
    };
    esegui("Sostituzione contatori");
    ASSERT_TRUE(visto.mostrato);
    // The viewer and both its save dialogs carry the report's own title.
    EXPECT_EQ(visto.titolo, "Sostituzione contatori");
    QStringList salvataggi;
    for (const ui::Request &r : port.requests)
        if (r.kind == ui::Kind::SaveFile)
            salvataggi << r.title;
    // Two entries, one per export: each of them opened its own save dialog.
    EXPECT_EQ(salvataggi, QStringList({"Sostituzione contatori", "Sostituzione contatori"}));
    const auto foglio = platform::spreadsheet::readSheet(cartella.filePath("sostituzioni.xlsx"), 0);
    ASSERT_TRUE(foglio.has_value());
    EXPECT_EQ(foglio->first(), QStringList({"Terminale", "Lettuista", "Anno", "Mese", "Acc", "Sostituzioni Eseguite"}));
    EXPECT_EQ(foglio->at(1), QStringList({"5", "ROSSI MARIO", "2024", "MARZO", "A", "2"}));
    // The saved workbook, for a person to open beside the screenshots.
    if (const QString d = qEnvironmentVariable("ZUX_GRAB_DIR"); !d.isEmpty())
        QFile::copy(cartella.filePath("sostituzioni.xlsx"), d + "/report_sostituzione_contatori.xlsx");
    QFile csv(cartella.filePath("sostituzioni.csv"));
    // Opened without text mode, so the \r\n line ends reach the comparison as they were written.
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(csv.readAll());
    // Looks for the heading and the first row together, separators and line ends included, without
    // fixing what may come before them.
    EXPECT_TRUE(
        testo.contains("Terminale;Lettuista;Anno;Mese;Acc;Sostituzioni Eseguite\r\n5;ROSSI MARIO;2024;MARZO;A;2\r\n"))
        << testo.toStdString();
}

// With nothing chosen on the panel each installation's report stops at its own first step; the
// installation lists its titles.
TEST_F(FinestraReportTest, ITitoliDelleInstallazioniRaggiungonoIlLoroReport)
{
    // The messages are compared exactly, trailing blanks included, as in the GORB and VESK rows.
    const struct {
        const char *azienda, *titolo, *primo;
    } casi[] = {
        {"DULM", "Dulm - Resa mensile letturista", "Prego selezionare un mese ed un anno"},
        {"DULM_TEST", "Dulm - Attività letturisti",
         "Prego selezionare una lavorazione dal menù a tendina qui a sinistra"},
        {"TRUMELA_GOOGLE", "Trumela - Esploso per Operatore e periodo", "Prego selezionare almeno un letturista"},
        {"TRUMELA_GOOGLE", "Trumela - Produttività Operatore per periodo", "Prego selezionare almeno un letturista"},
        {"GORB", "Report fatturazione per date e lavorazione", "Prego selezionare un giorno o un mese "},
        {"U7U", "U7U - Resa operatore", "Prego selezionare un Ente dal menù a tendina a destra"},
        {"U7U", "U7U - Riepilogo Lavorazioni", "Prego selezionare un Ente dal menù a tendina a destra"},
        {"SOMBREL_SPA", "Sombrel - Rendicontazione Operatività", "Prego selezionare almeno un letturista"},
        {"SOMBREL_SPA", "ZYK - Consuntivazione", "Non ci sono dati nel periodo indicato"},
        {"VESK", "TIBO - Resa letture",
         "Prego selezionare un giorno oppure un range di giorni oppure un mese e/oppure un anno  "},
    };
    // The data is loaded once; each row then builds a fresh window under its own installation.
    apri("dulm");
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.azienda) + " " + c.titolo);
        finestra(c.azienda);
        // After the window is built, so that a message from its opening isn't counted as the
        // report's.
        port.clear();
        visto = {};
        esegui(c.titolo);
        EXPECT_EQ(testi(), QStringList{c.primo}) << port.dump().toStdString();
        EXPECT_FALSE(visto.mostrato);
    }
    // The work time with first passage asks its threshold before anything else.
    finestra("VYQ_TEST");
    port.clear();
    // An answer over the limit ends the report at its question, which is enough here: no reader or
    // date is chosen, and still the first request is the input box.
    port.answerInput("547");
    esegui("Orario lavorativo letturista - OBLUNDA");
    ASSERT_FALSE(port.requests.isEmpty());
    EXPECT_EQ(port.requests.first().kind, ui::Kind::Input);
    EXPECT_FALSE(visto.mostrato);
    // Each installation's panel, the list of its report titles open.
    for (const char *azienda : {"GORB", "SOMBREL_SPA", "U7U", "VESK"}) {
        finestra(azienda);
        w->resize(1440, 860);
        // Here the window is really shown, because the list of a combo opens beside a visible one.
        w->show();
        w->Combo1->showPopup();
        zt::salvaSchermata(w.get(), QString("report_titoli_") + azienda);
        // The open list is a top-level window of its own and isn't part of the panel's picture, so
        // it is saved separately.
        zt::salvaSchermata(w->Combo1->view()->window(), QString("report_titoli_elenco_") + azienda);
        // Closed before the window is hidden and replaced in the next round.
        w->Combo1->hidePopup();
        w->hide();
    }
}

TEST_F(FinestraReportTest, ResaMensileNelVisore)
{
    apri("dulm", "DULM");
    seleziona({"5", "12"});
    // Index 0 is January, a valid month that must not be mistaken for no selection, which is -1.
    w->cMese->setCurrentIndex(0);
    anno("2024");
    schermata = "report_dulm_resa_mensile";
    esegui("Dulm - Resa mensile letturista");
    ASSERT_TRUE(visto.mostrato) << port.dump().toStdString();
    EXPECT_EQ(visto.righe[0], QStringList({"Terminale", "Nome letturista", "TOTALI", "Letta", "Non letta",
                                           "di cui cartoline", "giorni lavorati"}));
    // Read and unread make up the total: 3 + 1 = 4 for reader 5, over 3 days worked.
    EXPECT_EQ(visto.righe[1], QStringList({"5", "ROSSI MARIO", "4", "3", "1", "1", "3"}));
}

TEST_F(FinestraReportTest, OrarioConPrimoPassaggioChiedeLaSogliaESegnaLePause)
{
    apri("primo_passaggio", "VYQ_TEST");
    seleziona({"5", "12"});
    w->lDataIn->setText("01/03/2024");
    w->lDataOut->setText("02/03/2024");
    // With readers and dates in place, an accepted threshold lets the report through to its grid.
    port.answerInput("30");
    schermata = "report_orario_primo_passaggio";
    esegui("Orario lavorativo letturista - OBLUNDA");
    ASSERT_TRUE(visto.mostrato) << port.dump().toStdString();
    // The heading of the column that sets this report apart from the plain work-time one.
    EXPECT_EQ(visto.righe[0][6], "PRIMO PASSAGGIO");
    EXPECT_EQ(port.requests.first().kind, ui::Kind::Input);
}

// The billing report of one work order: the viewer publishes it for the work order of the report,
// through the export's publication, onto a loopback FTP server; the open work order is the main
// window's again once the viewer closes.
TEST_F(FinestraReportTest, FatturazionePubblicataSulServerFtp)
{
    const QString utente = "gorb", password = "Gorb-Pw!7";
    QTemporaryDir cartellaFtp, cartellaWeb, dati;
    // Declared after the folders they serve, so the servers are destroyed first and the folders
    // afterwards.
    zt::LocalServer ftp(zt::testDataPath("platform/ftp_server.py"), {utente, password, cartellaFtp.path()});
    zt::LocalServer web(zt::testDataPath("export/upload_server.py"), {cartellaWeb.path()});
    // Without both servers the publication has nowhere to go, so the test stops here with their
    // own error text.
    ASSERT_TRUE(ftp.ok()) << ftp.error().toStdString();
    ASSERT_TRUE(web.ok()) << web.error().toStdString();
    // Kept to be put back after the run: these globals outlive the test.
    const QString dirPrima = main_prg::DirPrg, webPrima = main_prg::ftp_dir, hostPrima = main_prg::ftp_host;
    main_prg::DirPrg = dati.path() + "/";
    main_prg::ftp_dir = web.url("/pagine/");
    main_prg::ftp_host = web.url("/");
    // GORB's reports go to the installation's third fixed server, with account "I", below the
    // folders of its own that the server holds.
    ASSERT_TRUE(QDir().mkpath(cartellaFtp.filePath("docker-fotoletture/zip")));
    const QString server = "127.0.0.1:" + QString::number(ftp.port());
    // Address and account are stored before the window is opened and the report runs.
    main_prg::SalvaValoreInstallazione("ftp_host_fissi", "host3", server);
    main_prg::SalvaValoreInstallazione("ftp_I", "utente", utente);
    main_prg::SalvaValoreInstallazione("ftp_I", "password", password);
    apri("fatturazione", "GORB");
    // Stand for the work order open in the main window. The report works on 30, so the viewer must
    // see "30" and these must be back afterwards.
    main_prg::LavorazioneCorrente = "77";
    main_prg::AppaltoCorrente = "4";
    w->cLavSommario->addItem("30    - GIRO TRENTA");
    w->cLavSommario->setCurrentIndex(w->cLavSommario->count() - 1);
    w->cMese->setCurrentIndex(2);
    anno("2024");
    QString pubblicato, lavorazioneNelVisore;
    schermata = "report_fatturazione_gorb";
    nelVisore = [&](frm_Griglia_Excel &v) {
        EXPECT_TRUE(v.cpubblicareport->isVisibleTo(&v));
        // This index is also the folder below "zip" in which the published file is looked for
        // later.
        EXPECT_EQ(v.indicefile, "71");
        EXPECT_EQ(v.NomeEnte, "GORB ACQUA");
        // Copied here because the value holds only while the viewer is open; after esegui it is
        // the main window's again.
        lavorazioneNelVisore = main_prg::LavorazioneCorrente;
        // The upload turns the event loop past the export window's opening time: the window, never
        // shown, does not read its list.
        QTimer::singleShot(0, [] { QThread::msleep(300); });
        // Records the statements run while it exists, each with the source place it came from. It
        // is created just before the click, so the report's own statements are not in the list.
        const MySql::prova::Osservatore osservatore;
        pubblicato = v.cpubblicareport_Click();
        for (const MySql::prova::Istruzione &i : osservatore.Elenco()) {
            EXPECT_FALSE(i.luogo.startsWith("Lista_File_Out.cpp")) << i.testo.toStdString();
        }
    };
    esegui("Report fatturazione per date e lavorazione");
    // Put back before the assertions below, since a failed ASSERT returns at once and would skip
    // it.
    main_prg::DirPrg = dirPrima;
    main_prg::ftp_dir = webPrima;
    main_prg::ftp_host = hostPrima;
    for (const char *chiave : {"utente", "password"})
        main_prg::SalvaValoreInstallazione("ftp_I", chiave, "");
    main_prg::SalvaValoreInstallazione("ftp_host_fissi", "host3", "");
    ASSERT_TRUE(visto.mostrato) << port.dump().toStdString();
    // The first column is left out of both rows; the comparison starts at the total.
    EXPECT_EQ(visto.righe[1].mid(1),
              QStringList({"Totale", "Normali", "Autoletture", "Segnalazioni_Con_Lettura", "Segnalazioni_Senza_Lettura",
                           "Cartoline", "Cambi_Matricole", "Cartelli 609", "Tot. Letti e non Letti"}));
    EXPECT_EQ(visto.righe[2].mid(1), QStringList({"13", "3", "1", "2", "5", "1", "1", "2", "12"}));
    EXPECT_EQ(lavorazioneNelVisore, "30");
    EXPECT_EQ(main_prg::LavorazioneCorrente, "77");
    EXPECT_EQ(main_prg::AppaltoCorrente, "4");
    // The name carries the work order and today's date. The blank after the last underscore
    // belongs to it.
    const QString nome = "report_fatturazione_lavorazione_30_ " + QDate::currentDate().toString("dd_MM_yyyy") + ".zip";
    EXPECT_EQ(QFileInfo(pubblicato).fileName(), nome);
    const QString remoto = cartellaFtp.filePath("docker-fotoletture/zip/71/" + nome);
    EXPECT_TRUE(QFile::exists(remoto)) << port.dump().toStdString();
    // "PK" opens a zip archive, so this tells a real archive from an empty file or an error page
    // saved under that name.
    EXPECT_TRUE(zt::readFile(remoto).startsWith("PK"));
    // A file on the server isn't enough: the transfer must also have ended without this message to
    // the user.
    EXPECT_FALSE(port.saw("#", "Errore nel trasferire il file di spedizione sul WEB.")) << port.dump().toStdString();
}

// The operativity statement tells the old readings once, at the end, not once each.
TEST_F(FinestraReportTest, OperativitaUnSoloAvvisoPerLeLettureVecchie)
{
    apri("operativita", "SOMBREL_SPA");
    seleziona({"7", "9"});
    w->lDataIn->setText("01/03/2024");
    w->lDataOut->setText("31/03/2024");
    schermata = "report_sombrel_operativita";
    esegui("Sombrel - Rendicontazione Operatività");
    ASSERT_TRUE(visto.mostrato) << port.dump().toStdString();
    // Counts all messages, so a second notice fails the test whatever its text.
    EXPECT_EQ(port.messages().size(), 1) << port.dump().toStdString();
    EXPECT_TRUE(testi().first().startsWith("trovata lettura vecchia")) << testi().first().toStdString();
    // The notice doesn't stop the report: the grid opens with five rows below the heading.
    EXPECT_EQ(visto.righe.size(), 6);
}

// The client's work orders by billing state: the choice is asked, and its answer selects.
TEST_F(FinestraReportTest, ResaOperatoreChiedeLoStatoDiFatturazione)
{
    apri("u7u", "U7U");
    // findText wants the entry's full text, and the check below stops the test if the client isn't
    // in the list. Otherwise the report would end at its first step, asking for one.
    w->cEnti->setCurrentIndex(w->cEnti->findText("008 - U7U GAS"));
    ASSERT_GE(w->cEnti->currentIndex(), 0);
    w->cMese->setCurrentIndex(2);
    anno("2024");
    // Queued for the picker that opens during the run, after client, month and year are set on the
    // panel.
    port.answerChoiceText("1 - solo fatturate");
    schermata = "report_u7u_resa_operatore";
    esegui("U7U - Resa operatore");
    ASSERT_TRUE(visto.mostrato) << port.dump().toStdString();
    // One reader below the heading. Asserted, because righe[1] is read next.
    ASSERT_EQ(visto.righe.size(), 2);
    EXPECT_EQ(visto.righe[1].mid(0, 3), QStringList({"5", "ROSSI MARIO", "50"}));
    // The state picker is the first thing asked, so the queued answer went to it and not to
    // another box.
    EXPECT_EQ(port.requests.first().title, "Seleziona stato archiviazione");
}

} // namespace
