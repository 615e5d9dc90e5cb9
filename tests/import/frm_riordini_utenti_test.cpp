/*
 * Drives the window that gives a work order's users a new order read from an Excel sheet, against
 * a site database holding three readings. A test sets the work order, fires the opening timer to
 * fill the client list, loads rows through the import button or straight into the grid, then
 * applies them. The outcome is read from the message port, the dialog result and the ordine_utenti
 * column. File names for the import dialog are queued on the port before the click that asks for
 * them.
 */
#include "support/ProgramDb.h"
#include "support/Schermate.h"

#include "import/frm_Riordini_utenti_da_Excel.h"
#include "platform/Spreadsheet.h"
#include "platform/gui/FlexGrid.h"
#include "shared/frm_Attesa.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Readings 1, 2 and 3 carry supply points 55, 66 and 77, all in work order 12 with client code 3
// and order 0, so a changed order shows which sheet row reached which reading.
class FrmRiordini : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "insert into letture (id, progressivo, sequenza, codice_ente, pdr, ordine_utenti) values "
                       "(1, 12, 1, 3, 55, 0), (2, 12, 2, 3, 66, 0), (3, 12, 3, 3, 77, 0)");
        // The client table is global: names left in it would add rows to the client list and break
        // the tests that count on a single client.
        for (auto &e : Fuzioni::TabellaEnti)
            e.ente_nome.clear();
        Fuzioni::TabellaEnti[3].ente_nome = "BORVUNTA";
        Fuzioni::TabellaEnti[51].ente_nome = "OLTRE";
        main_prg::Azienda = "Borvunta_Avellino";
        main_prg::Sede_Nome = "Borvunta";
        main_prg::IdUtilizzatore = 0;
    }
    // The check for a forgotten modal window comes before the database fixture is taken down.
    void TearDown() override
    {
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    // Sorted by reading id, not by the new order: the first number belongs to supply point 55, the
    // second to 66, the third to 77.
    QString ordini() { return scalar(siteDb(), "select group_concat(ordine_utenti order by id) from letture"); }
    // A sheet written to a workbook: heading, an empty row, three supply points.
    QString foglio(const QList<QStringList> &righe)
    {
        const QString percorso = dir.filePath("ordine.xlsx");
        platform::spreadsheet::SheetData s;
        s.rows = righe;
        EXPECT_TRUE(platform::spreadsheet::writeXlsx(percorso, {s}));
        return percorso;
    }
    QTemporaryDir dir;
};

TEST_F(FrmRiordini, ASheetIsLoadedAndAppliedInOneGo)
{
    frm_Riordini_utenti_da_Excel w;
    w.Lavorazione = "12";
    w.timer_apertura_Timer();
    // Rows counts the heading, so 2 means one client.
    ASSERT_EQ(w.Griglia_Enti->Rows(), 2);         // client 51 is not listed
    EXPECT_EQ(w.Griglia_Enti->SelectedRows(), 1); // the only client is chosen
    EXPECT_FALSE(w.btApplica->isEnabled());

    // The sheet lists 77, 55, 0066. Orders count from 0, so 77 gets 0, 55 gets 1 and 66 gets 2,
    // which read by id gives "1,2,0". The leading zeros of 0066 do not stop it from matching 66.
    port.answerFile(foglio(
        {{"a", "b", "c", "d", "pdr"}, {}, {"", "", "", "", "77"}, {"", "", "", "", "55"}, {"", "", "", "", "0066"}}));
    w.btImporta_Click();
    ASSERT_EQ(w.Griglia->Rows(), 4); // the empty row is dropped
    EXPECT_EQ(w.Griglia->TextMatrix(0, 4), "pdr");
    EXPECT_TRUE(w.btApplica->isEnabled());
    w.show();
    zt::salvaSchermata(&w, "frm_Riordini_utenti_da_Excel");

    w.btApplica_Click();
    EXPECT_TRUE(port.saw("", "Sono stati acquisiti 3 ordinamenti su 3 utenti")) << port.dump().toStdString();
    EXPECT_EQ(ordini(), "1,2,0");
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(FrmRiordini, ABadRowAppliesNothingAndKeepsTheWindowOpen)
{
    frm_Riordini_utenti_da_Excel w;
    w.Lavorazione = "12";
    w.timer_apertura_Timer();
    // The rows go straight into the grid, with no file involved. The message counts data rows from
    // 1 below the heading, so "n.d." is in row 2.
    w.TrasferiscieRiformattaGriglia({{"a", "b", "c", "d", "pdr"}, {"", "", "", "", "77"}, {"", "", "", "", "n.d."}});
    w.btApplica_Click();
    EXPECT_TRUE(port.saw("#", "Errore imprevisto [ Tipo non corrispondente: riga 2")) << port.dump().toStdString();
    EXPECT_EQ(ordini(), "0,0,0");
    EXPECT_EQ(w.result(), 0);
}

// The same button is pressed three times, each time stopped by a different check. The third press
// still has the unknown company, yet it is the missing work order that gets reported.
TEST_F(FrmRiordini, ChecksBeforeApplying)
{
    frm_Riordini_utenti_da_Excel w;
    Fuzioni::TabellaEnti[4].ente_nome = "ALTRO";
    w.timer_apertura_Timer();
    EXPECT_EQ(w.Griglia_Enti->SelectedRows(), 0); // two clients: none chosen
    w.TrasferiscieRiformattaGriglia({{"x"}, {"1"}});
    w.btApplica_Click();
    EXPECT_TRUE(port.saw("!", "Prego selezionare l'ente interessato a questo processo"));

    // selectRow counts from 0 without the heading while setRow counts from 1, so both calls point
    // at the first client, BORVUNTA.
    w.Griglia_Enti->selectRow(0);
    w.Griglia_Enti->setRow(1);
    main_prg::Azienda = "ALTRA";
    w.Lavorazione = "12";
    w.btApplica_Click();
    EXPECT_TRUE(port.saw("!", "Zux 4 non è istruito per eseguire questa operazione con l'appalto: BORVUNTA"));

    w.Lavorazione.clear();
    w.btApplica_Click();
    EXPECT_TRUE(port.saw("!", "Attenzione non è stata selezionata alcuna lavorazione. Prego provvedere"));
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(ordini(), "0,0,0");
}

// A workbook read through LibreOffice (a note too long for the .xls helper): the window goes on
// painting under the busy window while it converts, and the sheet reaches the grid.
TEST_F(FrmRiordini, AWorkbookReadThroughLibreOfficeLeavesTheWindowPainting)
{
    QList<QStringList> righe{{"a", "b", "c", "d", "pdr", "nota"}};
    for (int i = 0; i < 5000; ++i)
        righe << QStringList{"", "", "", "", QString::number(100 + i), "nota breve"};
    // Only the first data row gets the long note; the last check compares it whole, so a cut text
    // would fail.
    righe[1][5] = QString(16500, QChar(u'n'));
    platform::spreadsheet::SheetData s;
    s.rows = righe;
    const QString percorso = dir.filePath("ordine con una nota lunga.xls");
    QString errore;
    ASSERT_TRUE(platform::spreadsheet::writeXls(percorso, {s}, &errore)) << errore.toStdString();

    frm_Riordini_utenti_da_Excel w;
    w.Lavorazione = "12";
    w.show();
    w.timer_apertura_Timer();
    // Counts the paint events delivered to the window. Returning false passes each event on, so
    // the window still paints itself.
    struct Pitture : QObject {
        bool eventFilter(QObject *, QEvent *e) override
        {
            conta += e->type() == QEvent::Paint;
            return false;
        }
        int conta = 0;
    } pitture;
    w.installEventFilter(&pitture);
    // The paints counted at the 5th and at the 15th look under the busy window.
    int sotto = 0, prima = -1, dopo = -1;
    // btImporta_Click returns only when the import is over, so this timer can tick only if events
    // are processed during the conversion.
    QTimer giro;
    QObject::connect(&giro, &QTimer::timeout, [&] {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *attesa = qobject_cast<frm_Attesa *>(t); attesa && attesa->isVisible()) {
                ++sotto;
                // Two samples are compared, so paints from before the fifth look do not count as
                // proof.
                if (sotto == 5)
                    prima = pitture.conta;
                if (sotto == 15) {
                    dopo = pitture.conta;
                    zt::salvaSchermo("riordini_conversione_in_corso");
                    zt::salvaSchermata(attesa, "frm_Attesa_in_corso");
                }
                // Asks for a repaint at each look; with nothing to redraw, a responsive window
                // could show no new paints.
                w.update();
            }
    });
    giro.start(30);
    port.answerFile(percorso);
    w.btImporta_Click();
    giro.stop();
    // Fifteen looks 30 ms apart take about 450 ms. With fewer, dopo stays at -1 and the next
    // comparison would say nothing about painting.
    ASSERT_GE(sotto, 15) << "the busy window was up for less than half a second";
    EXPECT_GT(dopo, prima) << "the window did not paint under the busy window";
    ASSERT_EQ(w.Griglia->Rows(), 5001) << port.dump().toStdString();
    EXPECT_EQ(w.Griglia->TextMatrix(1, 5), righe[1][5]);
    QTest::qWait(300); // the screen repainted once the busy window has gone
    zt::salvaSchermo("riordini_conversione_conclusa");
}
