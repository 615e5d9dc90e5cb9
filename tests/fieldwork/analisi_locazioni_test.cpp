// The location survey check on the test databases: which read meters are listed against their two
// previous visits, and the correction of a surveyed location from the window.

#include "fieldwork/frm_AnalisiCensimentiSvolti.h"
#include "fieldwork/surveys/Analisi_Locazioni.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"
#include "support/StampaQt.h"
#include "tools/Funzioni_Speciali_Comandi.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <memory>

namespace {

// Stores nine meters with a visit history, one situation per meter, and names for three locations.
// The analysis tests then compare the listed rows as text, through riassunto, while the window
// test works on the same readings.
class AnalisiLocazioni : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0");
        exec(siteDb(), "alter table locazioni add column if not exists ente_id smallint(5) unsigned default 0");
        exec(siteDb(), "delete from letture");
        Fuzioni::TabellaLocazioni = {};
        const char *nomi[] = {"CANTINA", "ESTERNO", "NICCHIA"};
        // The index is the id stored in locazione_nuova. Entry 0 keeps its defaults, so a visit
        // without a survey shows an empty name, as meter 5 does for work order 40.
        for (qint16 i = 1; i <= 3; ++i) {
            Fuzioni::TabellaLocazioni[size_t(i)].id = i;
            Fuzioni::TabellaLocazioni[size_t(i)].Descrizione = nomi[i - 1];
        }
        // Work order 50 (number 500) is checked; 30, 40 and 45 came before it, 60 after.
        struct L {
            // `locazione` is an index in TabellaLocazioni, 0 when nothing was surveyed;
            // `lavorazione` is the work order's id, which is also what puts the visits in order.
            int id, lavorazione, pdr, locazione;
            const char *stato;
        } letture[] = {
            {1, 30, 1, 1, "SPE"},  {2, 40, 1, 1, "SPE"},  {3, 50, 1, 2, "LET"},  // differs: listed
            {4, 30, 2, 1, "SPE"},  {5, 40, 2, 2, "SPE"},  {6, 50, 2, 2, "LET"},  // as the previous visit
            {7, 50, 3, 2, "LET"},                                                // never visited before
            {8, 40, 4, 0, "SPE"},  {9, 50, 4, 2, "LET"},                         // nothing surveyed before
            {10, 30, 5, 1, "SPE"}, {11, 40, 5, 0, "LET"}, {12, 50, 5, 3, "LET"}, // second previous only
            {13, 40, 6, 1, "SPE"}, {14, 50, 6, 2, "CAR"},                        // not read
            {15, 40, 7, 1, "SPE"}, {16, 50, 7, 0, "LET"},                        // no survey now
            {17, 30, 8, 3, "NUL"}, {18, 50, 8, 1, "LET"}, {19, 60, 8, 2, "LET"}, // a later one is no visit
            {20, 30, 9, 1, "SPE"}, {21, 40, 9, 2, "SPE"}, {22, 45, 9, 3, "SPE"}, {23, 50, 9, 3, "LET"},
        };
        // The number is ten times the id, so id 50 is shown as 500, and %4 gives the pdr and the
        // matricola alike: meter 1 has 'M1'.
        QStringList valori;
        for (const L &l : letture)
            valori << QString("(%1, %2, %3, %4, %5, 5, 7, '%6', 'M%4', 'sotto')")
                          .arg(l.id)
                          .arg(l.lavorazione)
                          .arg(l.lavorazione * 10)
                          .arg(l.pdr)
                          .arg(l.locazione)
                          .arg(l.stato);
        exec(siteDb(), "insert into letture (id, lavorazione_id, progressivo, pdr, locazione_nuova, appalto_id, "
                       "terminale, stato, matricola, ubicazione) values " +
                           valori.join(", "));
        // Makes the sequence traceable to the row above: the listed reading of meter 1 is id 3, so
        // its sequence is "3".
        exec(siteDb(), "update letture set sequenza=id");
    }
    void TearDown() override
    {
        // Cleared here and not at the end of the window test, because a failed ASSERT leaves that
        // test early and the source refers to its local widgets.
        Fuzioni::SorgenteListeMain = nullptr;
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    // Order of the fields: pdr, then number and location of the second previous visit, of the
    // previous one, and of the reading checked. A missing visit leaves its two fields empty.
    static QStringList riassunto(const QList<campo::RigaAnalisiLocazioni> &righe)
    {
        QStringList t;
        for (const auto &r : righe)
            t << QStringList{r.pdr, r.lav2, r.locazione2, r.lav1, r.locazione1, r.lav, r.dato_rilevato}.join('|');
        return t;
    }
};

} // namespace

TEST_F(AnalisiLocazioni, ElencaILettiConUnaLocazioneDiversaDallaVisitaPrima)
{
    QList<campo::RigaAnalisiLocazioni> righe;
    QString errore;
    ASSERT_TRUE(campo::AnalizzaLocazioni("50", righe, errore)) << errore.toStdString();
    // Meter 5 has no survey in 400, so NICCHIA is set against the CANTINA of 300 and listed. Meter
    // 8 has one earlier visit, which counts although its state is NUL, and the later 600 is
    // ignored. Meter 9 is left out: it agrees with 45, the visit just before, even though 40
    // differs.
    EXPECT_EQ(riassunto(righe), QStringList({"1|300|CANTINA|400|CANTINA|500|ESTERNO", "5|300|CANTINA|400||500|NICCHIA",
                                             "8|||300|NICCHIA|500|CANTINA"}));
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_EQ(righe[0].sequenza, "3");
    EXPECT_EQ(righe[0].matricola, "M1");
    EXPECT_EQ(righe[0].ubicazione, "sotto");
    EXPECT_EQ(righe[0].appalto_id, "5");
}

TEST_F(AnalisiLocazioni, UnErroreFermaLAnalisi)
{
    // With the column renamed the analysis cannot read the readings, which stands for any database
    // error.
    exec(siteDb(), "alter table letture change locazione_nuova locazione_x smallint(5) unsigned default 0");
    QList<campo::RigaAnalisiLocazioni> righe;
    QString errore;
    // EXPECT, so that the column gets its name back on the next line even if this fails.
    EXPECT_FALSE(campo::AnalizzaLocazioni("50", righe, errore));
    exec(siteDb(), "alter table letture change locazione_x locazione_nuova smallint(5) unsigned default 0");
    EXPECT_FALSE(errore.isEmpty());
}

TEST_F(AnalisiLocazioni, LaFinestraAnalizzaLaLavorazioneSelezionataECorreggeUnaLocazione)
{
    // Contract 5, carried by the readings, leads to client 3, and the locations below belong to
    // that client with the same ids as the table in memory.
    exec(mainDb(), "delete from appalto");
    exec(mainDb(), "insert into appalto (appalto_id, appalto_ente_id) values (5, 3)");
    exec(siteDb(), "delete from locazioni");
    exec(siteDb(), "insert into locazioni (id, codice, Descrizione, ente_id) values (1, 'A', 'CANTINA', 3), "
                   "(2, 'B', 'ESTERNO', 3), (3, 'C', 'NICCHIA', 3)");
    QWidget principale;
    platform::FlexGrid lavorazioni(&principale);
    lavorazioni.FormatString("lav|id|nome");
    // The heading texts become the column keys, so code can find a column by "lav" or "id"
    // whatever its position.
    for (int c = 0; c < 3; ++c)
        lavorazioni.setColKey(c, lavorazioni.TextMatrix(0, c));
    // Number first, then id: the analysis has to take "50" from the second column.
    lavorazioni.AddItem("500\t50\tLETTURE MARZO");
    lavorazioni.AddItem("400\t40\tLETTURE FEBBRAIO");
    lavorazioni.selectRow(0);
    Fuzioni::SorgenteListeMain = [&] {
        Fuzioni::ListeMain l;
        l.finestra = &principale;
        l.Griglia_Lav = &lavorazioni;
        return l;
    };

    frm_AnalisiCensimentiSvolti w;
    // The timer's handler is called directly, so the test does not depend on an event loop.
    w.TimerApertura_Timer();
    EXPECT_EQ(w.cCensimento->currentText(), "LOCAZIONI SORDENI");
    EXPECT_EQ(w.lAtt->text(), "LETTURE MARZO");
    w.btAvviaAnalisi_Click();
    // The heading and the three listed meters; the counter checked below includes the heading too.
    ASSERT_EQ(w.Griglia->Rows(), 4);
    EXPECT_EQ(main_prg::IdLavorazioneCorrente, "50");
    EXPECT_EQ(w.lRiga->text(), "0 di 4");
    EXPECT_EQ(w.Griglia->TextMatrix(1, w.Griglia->ColIndex("1")), "CANTINA");
    w.show();
    zt::salvaSchermata(&w, "frm_AnalisiCensimentiSvolti");

    // The location already shown, a cancelled picker and a No write nothing.
    w.Griglia->setRow(1);
    // Answers are queued before the double click that uses them. Row 1 is meter 1, reading id 3,
    // which already has ESTERNO.
    port.answerChoiceText("002-ESTERNO");
    w.Griglia_DblClick();
    port.cancel();
    w.Griglia_DblClick();
    port.answerChoiceText("003-NICCHIA").answerNo();
    w.Griglia_DblClick();
    EXPECT_EQ(scalar(siteDb(), "select locazione_nuova from letture where id=3"), "2");
    port.answerChoiceText("003-NICCHIA").answerYes();
    w.Griglia_DblClick();
    EXPECT_EQ(scalar(siteDb(), "select locazione_nuova from letture where id=3"), "3");
    EXPECT_EQ(w.Griglia->TextMatrix(1, w.Griglia->ColIndex("dato_rilevato")), "NICCHIA");
    // A corrected row is told apart by a background colour, which is not valid on a cell that has
    // none.
    EXPECT_TRUE(w.Griglia->CellBackColor(1, 0).isValid());
    EXPECT_EQ(main_prg::AppaltoCorrente, "5");
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();

    // The reading moved to another work order meanwhile: nothing is corrected, and the grid says so.
    exec(siteDb(), "update letture set lavorazione_id=99 where id=3");
    // The grid still holds the row as it was analysed, so the write has to check the work order
    // again: a Yes alone must not change a reading that has left it.
    port.answerChoiceText("001-CANTINA").answerYes();
    w.Griglia_DblClick();
    EXPECT_TRUE(port.saw("!", "La lettura non è più nella lavorazione analizzata")) << port.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select locazione_nuova from letture where id=3"), "3");
    EXPECT_EQ(w.Griglia->TextMatrix(1, w.Griglia->ColIndex("dato_rilevato")), "NICCHIA");

    // Two work orders selected: refused.
    lavorazioni.selectAll();
    // Both rows are selected now, and an analysis is about exactly one work order.
    w.btAvviaAnalisi_Click();
    EXPECT_TRUE(port.saw("!", "Per utilizzare questa funzione devi selezionare SOLO la lavorazione attuale"));
}

TEST_F(AnalisiLocazioni, LaConsoleLaApre)
{
    int aperte = 0;
    // The handler stands in for the modal loop, so Esegui returns at once; the cast counts the
    // object only if it really is this window's class.
    port.onModal("frm_AnalisiCensimentiSvolti", [&](QObject *o) {
        aperte += qobject_cast<frm_AnalisiCensimentiSvolti *>(o) != nullptr;
        return 0;
    });
    funzioni_speciali::Esegui(25, {});
    EXPECT_EQ(aperte, 1);
}
