// The date-correction dialog: the excess of each group after start-up, the days offered, the new
// date given to selected rows and "Applica", which asks for each undated row before moving dates.

#include "export/FixtureEsportazione.h"
#include "export/frm_RientraDateNelRange.h"
#include "platform/gui/FlexGrid.h"
#include "support/Schermate.h"

#include <QComboBox>
#include <QPushButton>

namespace {

using esportazione::GruppoFuoriRange;

// Drives the date-correction dialog against two stored readings, one dated before March 2024 and
// one after it. Each test hands groups to Carica, calls Timer1_Timer itself to fill the grid, then
// clicks the buttons. The outcome is read in two places: Spedisci tells whether the shipment may
// go on, and date() shows what was really written to the readings.
class FinestraRientroDate : public zt::EsportazioneDbTest {
protected:
    void SetUp() override
    {
        EsportazioneDbTest::SetUp();
        fileConLetture(12, "F.TXT", {"sequenza", "stato", "comune", "localita", "data_lettura"},
                       {{"1", "SEL", "ALFA", "LOC", "27/02/2024"}, {"2", "SEL", "ALFA", "LOC", "17/04/2024"}});
    }
    void TearDown() override
    {
        zt::expectNoModalLeft();
        EsportazioneDbTest::TearDown();
    }
    // The out-of-range date always goes in datasucc, even when it precedes the range; the dialog
    // moves it to the dataprec column itself.
    static GruppoFuoriRange gruppo(const QString &data, const QString &in = "01/03/2024",
                                   const QString &out = "31/03/2024")
    {
        GruppoFuoriRange g;
        g.indicefile = "7";
        g.nomeFile = "F.TXT";
        g.comune = "ALFA";
        g.localita = "LOC";
        g.datain = in;
        g.dataout = out;
        g.datasucc = data;
        g.letture = "1";
        return g;
    }
    void seleziona(platform::FlexGrid *g, int riga)
    {
        // riga counts the header as row 0, as TextMatrix does, while the model starts at the first
        // data row.
        g->selectionModel()->select(g->model()->index(riga - 1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList date() { return righeQuery("select data_lettura from letture order by sequenza"); }
};

TEST_F(FinestraRientroDate, EsuberiGiorniEApplica)
{
    frm_RientraDateNelRange w;
    w.Carica({gruppo("27/02/2024"), gruppo("17/04/2024", "15/03/2024", "15/04/2024")}, 58);
    w.Timer1_Timer();
    platform::FlexGrid *g = w.Griglia;
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("dataprec")), "27/02/2024");
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("datasucc")), "");
    // Days are counted from the nearer end of the range: 2024 is a leap year, so 27/02 is 3 days
    // before 01/03, hence -3.
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("esubero")), "-3");
    EXPECT_EQ(g->TextMatrix(2, g->ColIndex("datasucc")), "17/04/2024");
    EXPECT_EQ(g->TextMatrix(2, g->ColIndex("esubero")), "2");
    // The days offered span both groups' ranges, 01/03 to 15/04 inclusive: 31 in March plus 15 in
    // April.
    EXPECT_EQ(w.cNuovaData->count(), 46);
    w.show();
    zt::salvaSchermata(&w, "frm_RientraDateNelRange");

    // No row selected: the message, nothing written.
    w.BtApplicaARighe->click();
    EXPECT_TRUE(port.saw("", "Non hai selezionato alcuna riga in griglia"));
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("nuovadata")), "");

    w.cNuovaData->setCurrentIndex(w.cNuovaData->findText("04/03/2024"));
    // Only row 1 gets a new date; row 2 stays undated so that Applica has to ask.
    seleziona(g, 1);
    w.BtApplicaARighe->click();
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("nuovadata")), "04/03/2024");

    // A row still undated and the answer No: nothing changes, the dialog stays open.
    port.clear();
    // The answer is queued before the click, because the question is asked while the click is
    // being handled.
    port.answerNo();
    w.btApplica->click();
    EXPECT_TRUE(port.saw("?", "Intendi spedire ugualmente?"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Spedisci);
    EXPECT_EQ(date(), (QStringList{"27/02/2024", "17/04/2024"}));

    // Yes: the dated row moves, the other ships as it is.
    port.clear();
    port.answerYes();
    w.btApplica->click();
    EXPECT_TRUE(port.saw("", "Modificate con successo 1 date")) << port.dump().toStdString();
    EXPECT_TRUE(w.Spedisci);
    EXPECT_FALSE(w.isVisible());
    // The second reading keeps 17/04/2024 although it is still out of range: answering Yes accepts
    // it unchanged.
    EXPECT_EQ(date(), (QStringList{"04/03/2024", "17/04/2024"}));
}

TEST_F(FinestraRientroDate, EsciFermaLaSpedizione)
{
    frm_RientraDateNelRange w;
    w.Carica({gruppo("27/02/2024")}, 58);
    w.Timer1_Timer();
    // The window must be shown first, or the later isVisible check would pass without the button
    // closing anything.
    w.show();
    w.btUscita->click();
    EXPECT_FALSE(w.Spedisci);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(date(), (QStringList{"27/02/2024", "17/04/2024"}));
}

} // namespace
