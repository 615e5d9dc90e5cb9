// The street-order windows offscreen: areas and their states, ticking, "APRI" into the two lists,
// the search, the left filter, the reset, closing with changes, and a second user refused.

#include "addresses/OrdinamentoDiProva.h"
#include "addresses/frm_Ordinamento_Utenti.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/WindowDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <gtest/gtest.h>
#include <memory>

namespace {

using ordinamento::Finestra;

// Runs the two street-order windows on seven readings: one groups them by municipality and
// locality, the other by zone and book. A test ticks areas, opens them into the unordered list on
// the left and the ordered one on the right, and moves streets between the two. These changes stay
// in the grids, with VigileModifiche recording that there are some, until btSalva writes
// ordine_vie. Queued answers stand for the operator's replies.
class FinestraOrdinamento : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        zt::SvuotaOrdinamento(siteDb());
        // id, municipality, locality, zone, book, street, number, street index
        const char *righe[] = {
            "1, 'ROMA', 'CENTRO', 1, 10, 'VIA VERDI', '1', 0",   "2, 'ROMA', 'CENTRO', 1, 10, 'VIA VERDI', '3', 0",
            "3, 'ROMA', 'CENTRO', 1, 10, 'VIA ROSSI', '2', 1",   "4, 'ROMA', 'OSTIA', 1, 11, 'VIA DEL MARE', '5', 2",
            "5, 'ROMA', 'OSTIA', 2, 11, 'VIA DEL MARE', '7', 2", "6, 'SANT''ANNA', '', 2, 20, 'VIA D''ORO', '1', 0",
            "7, 'SANT''ANNA', '', 2, 20, 'VIA VERDI', '2', 0",
        };
        // The last value is ordine_vie, where 0 means not ordered. ROMA CENTRO has 0, 0, 1 and is
        // partly ordered, OSTIA has 2, 2 and is ordered, SANT'ANNA has just zeros. The apostrophes
        // in the names put the window's own SQL quoting to the test.
        for (const char *r : righe)
            exec(siteDb(), QString("insert into letture (lavorazione_id, id, comune, localita, zona, libro, indirizzo, "
                                   "civico, ordine_vie) values (7, %1)")
                               .arg(r));
        main_prg::IdLavorazioneCorrente = "7";
    }

    std::unique_ptr<frm_Ordinamento_Utenti> apri(const QString &nome)
    {
        // Both window names give an object of this same class, so one helper opens either.
        std::unique_ptr<frm_Ordinamento_Utenti> w(qobject_cast<frm_Ordinamento_Utenti *>(ui::makeWindow(nome)));
        EXPECT_TRUE(w);
        if (w)
            w->TimerApertura_Timer();
        return w;
    }

    static QString righe(platform::FlexGrid *g)
    {
        QStringList t;
        // Row 0 is the header. Columns are joined with a bar and rows with a line break, so a
        // whole grid is compared at once.
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList c;
            for (int k = 0; k < g->Cols(); ++k)
                c << g->TextMatrix(r, k);
            t << c.join("|");
        }
        return t.join("\n");
    }
};

TEST_F(FinestraOrdinamento, AreeSpuntateApertePoiCercateEFiltrate)
{
    auto w = apri("frm_Ordinamento_Utenti");
    ASSERT_TRUE(w);
    // GrigliaAree refers to a different grid in each window: this one here, GrigliaZone in the
    // window by zone and book.
    EXPECT_EQ(w->GrigliaAree->objectName(), "GrigliaComuni");
    EXPECT_EQ(righe(w->GrigliaAree).toStdString(), "0|ROMA|CENTRO|3|PARZ. ORDINATE\n0|ROMA|OSTIA|2|ORDINATE\n"
                                                   "0|SANT'ANNA||2|NON ORDINATE");
    // Column 4 is the state: greenish when ordered, reddish when not.
    EXPECT_EQ(w->GrigliaAree->CellBackColor(2, 4), QColor(0xE0, 0xFF, 0xE0));
    EXPECT_EQ(w->GrigliaAree->CellBackColor(3, 4), QColor(0xFF, 0xE0, 0xE0));

    w->btApri_Click(); // nothing ticked: nothing happens, nothing is said
    EXPECT_TRUE(port.messages().isEmpty());
    EXPECT_EQ(w->GrigliaDis->Rows(), 1);

    // the double-click inverts each box: one of three ticked leaves the other two
    w->GrigliaAree_Click(2);
    port.answerYes();
    w->GrigliaAree_DblClick();
    EXPECT_EQ(w->GrigliaAree->TextMatrix(1, 0) + w->GrigliaAree->TextMatrix(2, 0) + w->GrigliaAree->TextMatrix(3, 0),
              "-10-1");
    w->btApri->click();
    EXPECT_EQ(righe(w->GrigliaOrd).toStdString(), "1|VIA ROSSI|1|(2)");
    // VIA VERDI merges the houses of both opened areas, 1 and 3 in ROMA and 2 in SANT'ANNA. VIA
    // DEL MARE is missing because OSTIA is no longer ticked.
    EXPECT_EQ(righe(w->GrigliaDis).toStdString(), "VIA D'ORO|1|(1)\nVIA VERDI|3|(1,2,3)");
    zt::screenshot(w.get(), "frm_Ordinamento_Utenti");

    // The apostrophe must be taken as text. While the filter is on its button stays disabled,
    // until the cancel button restores the whole list.
    w->tCercaSx->setText("D'O");
    w->btCercaSx->click();
    EXPECT_FALSE(w->btCercaSx->isEnabled());
    EXPECT_EQ(righe(w->GrigliaDis).toStdString(), "VIA D'ORO|1|(1)");
    w->btAnnullaSx->click();
    EXPECT_TRUE(w->btCercaSx->isEnabled());
    EXPECT_EQ(w->GrigliaDis->Rows(), 3);

    // Empties the record so that the next check sees just what the click on "next" produces.
    port.clear();
    w->btCercaProx->click(); // before a first match: nothing
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    w->tCerca->setText("ROSSI");
    w->btCerca->click();
    EXPECT_EQ(w->indCerca, 1);
    EXPECT_EQ(w->GrigliaOrd->Row(), 1);
    // There is one match, so the search reaches the end and stays on the row it had found.
    w->btCercaProx->click();
    EXPECT_TRUE(port.saw("", "Raggiunta la fine della griglia"));
    EXPECT_EQ(w->indCerca, 1);
}

TEST_F(FinestraOrdinamento, AzzeraMostraIlFiltroEChiedeAllUscita)
{
    auto w = apri("frm_Ordinamento_Utenti_da_zonalibro");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->GrigliaAree->objectName(), "GrigliaZone");
    EXPECT_EQ(w->btEsci->text(), "Uscita");
    // Here an area is a zone and book pair, so OSTIA's two readings, in zones 1 and 2, fall into
    // separate rows.
    EXPECT_EQ(righe(w->GrigliaAree),
              "0|1|10|3|PARZ. ORDINATE\n0|1|11|1|ORDINATE\n0|2|11|1|ORDINATE\n0|2|20|2|NON ORDINATE");
    w->GrigliaAree_Click(1);
    w->GrigliaAree_Click(2);
    w->btApri_Click();
    // VIA DEL MARE has just number 5, because number 7 belongs to zone 2, which was not ticked.
    EXPECT_EQ(righe(w->GrigliaOrd).toStdString(), "1|VIA ROSSI|1|(2)\n2|VIA DEL MARE|1|(5)");
    zt::screenshot(w.get(), "frm_Ordinamento_Utenti_da_zonalibro");

    port.answerNo();
    w->Command5_Click();
    EXPECT_TRUE(port.saw("", "Processo annullato dall'utente"));
    // The question carries the filter built from the ticked rows, one pair of conditions for each,
    // joined by "or".
    EXPECT_TRUE(port.saw("?", "Sei sicuro di voler resettare l'ordinamento delle vie della Zona  and ( ( zona='1' and  "
                              "libro='10' )  or  ( zona='1' and  libro='11' ) )  per questa lavorazione?"))
        << port.dump().toStdString();
    EXPECT_EQ(w->GrigliaOrd->Rows(), 3);
    port.answerYes();
    w->Command5_Click();
    // The ordered list is down to its header and the left one holds VIA VERDI and the two streets
    // that came back.
    EXPECT_EQ(w->GrigliaOrd->Rows(), 1);
    EXPECT_EQ(w->GrigliaDis->Rows(), 4);
    EXPECT_TRUE(w->VigileModifiche);

    port.answerNo();
    w->btEsci->click();
    EXPECT_EQ(w->result(), 0);
    EXPECT_TRUE(port.saw("?", "Apportate Modifiche"));
    port.answerYes();
    // The helper never shows the window, so it must be made visible for the check after closing to
    // mean anything.
    w->show();
    w->btEsci->click();
    EXPECT_FALSE(w->isVisible());
    // the readings keep their stored order
    EXPECT_EQ(scalar(siteDb(), "select group_concat(ordine_vie order by id) from letture"), "0,0,1,2,2,0,0");
}

TEST_F(FinestraOrdinamento, TagliaIncollaIndiceRiportaESalva)
{
    auto w = apri("frm_Ordinamento_Utenti");
    ASSERT_TRUE(w);
    for (int r = 1; r <= 3; ++r)
        w->GrigliaAree_Click(r);
    w->btApri_Click();
    port.answerYes();
    w->btIncastra_Click(); // VIA VERDI has no ordered row: stays on the left
    EXPECT_EQ(righe(w->GrigliaOrd).toStdString(), "1|VIA ROSSI|1|(2)\n2|VIA DEL MARE|2|(5,7)");

    // cut the second street, paste it onto the first
    w->GrigliaOrd->setRow(2);
    w->GrigliaOrd_MouseDown(2, 1);
    // The first right click cuts: the row is remembered and painted red. The next one, on another
    // row, offers to paste, and a No leaves the row cut.
    EXPECT_EQ(w->RigaTaglia, 2);
    EXPECT_EQ(w->GrigliaOrd->CellBackColor(2, 1), QColor(255, 0, 0));
    w->GrigliaOrd->setRow(1);
    port.answerNo();
    w->GrigliaOrd_MouseDown(2, 1);
    EXPECT_EQ(w->RigaTaglia, 2); // still cut
    port.answerYes();
    w->GrigliaOrd_MouseDown(2, 1);
    // The cut street goes in front of the target and both are renumbered; RigaTaglia back at 0
    // means nothing is cut.
    EXPECT_EQ(righe(w->GrigliaOrd).toStdString(), "1|VIA DEL MARE|2|(5,7)\n2|VIA ROSSI|1|(2)");
    EXPECT_EQ(w->RigaTaglia, 0);

    // a typed index: a fraction asks again, then a whole number
    w->GrigliaOrd->setRow(2);
    // "1,5" is refused and the prompt returns, so a single click uses both answers. The 7 is kept
    // as typed, with no renumbering.
    port.answerInput("1,5").answerInput("7");
    w->GrigliaOrd_MouseDown(1, 1);
    EXPECT_EQ(w->GrigliaOrd->TextMatrix(2, 0), "7");
    w->GrigliaOrd->setRow(2);
    port.cancel();
    w->GrigliaOrd_MouseDown(1, 1);
    EXPECT_TRUE(port.saw("", "Operazione annullata !"));

    w->GrigliaOrd->setRow(1);
    w->btMultiSposta_Click();
    // One current row is not a range, so nothing moves.
    EXPECT_TRUE(port.saw("!", "Sprego selezionare un range di vie da spostare a sinistra"));

    w->btSalva_Click();
    EXPECT_TRUE(port.saw("", "Ordinamenti salvati con successo"));
    EXPECT_FALSE(w->VigileModifiche);
    // Every reading takes the index of its street: 7 for VIA ROSSI (id 3), 1 for VIA DEL MARE (ids
    // 4 and 5), and 0 for the streets left unordered.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(ordine_vie order by id) from letture"), "0,0,7,1,1,0,0");
    // the area grid is read again after the save
    EXPECT_EQ(w->GrigliaAree->TextMatrix(1, 4), "PARZ. ORDINATE");
    // The reload also removes the ticks set at the start.
    EXPECT_EQ(w->GrigliaAree->TextMatrix(1, 0), "0");
    zt::screenshot(w.get(), "frm_Ordinamento_Utenti_salvato");
}

TEST_F(FinestraOrdinamento, VieInteraDentroEFuoriETutteInCoda)
{
    auto w = apri("frm_Ordinamento_Utenti");
    ASSERT_TRUE(w);
    for (int r = 1; r <= 3; ++r)
        w->GrigliaAree_Click(r);
    w->btApri_Click();
    w->GrigliaDis->setRow(1);
    // A street with a single house number moves at once, without a question, and takes the next
    // index, 3.
    w->SpostaCivici(w->GrigliaDis, 1); // VIA D'ORO to the end
    EXPECT_EQ(righe(w->GrigliaOrd).toStdString(), "1|VIA ROSSI|1|(2)\n2|VIA DEL MARE|2|(5,7)\n3|VIA D'ORO|1|(1)");
    EXPECT_TRUE(w->VigileModifiche);
    // a street of several house numbers asks which, in the house-number dialog; closed, it changes nothing
    w->GrigliaDis->setRow(1);
    // Queued before the click, because the dialog runs inside it; 0 closes it without a choice.
    port.answerModal(0);
    w->GrigliaDis_MouseDown(2);
    bool aperto = false;
    // The port records each window requested, so finding the name here proves that the dialog
    // really was opened.
    for (const ui::Request &r : port.requests)
        aperto |= r.windowName == "frmSistemaCivici";
    EXPECT_TRUE(aperto) << port.dump().toStdString();
    EXPECT_EQ(w->GrigliaDis->Rows(), 2);

    port.answerNo();
    w->GrigliaOrd->setRow(3);
    w->SpostaCivici(w->GrigliaOrd, 2);
    // Refused, so the header and the three streets remain. Accepted below, the street goes back to
    // its alphabetical place on the left.
    EXPECT_EQ(w->GrigliaOrd->Rows(), 4);
    port.answerYes();
    w->SpostaCivici(w->GrigliaOrd, 2);
    EXPECT_EQ(righe(w->GrigliaDis).toStdString(), "VIA D'ORO|1|(1)\nVIA VERDI|3|(1,2,3)");

    port.answerYes();
    w->btSpostaSxDx->click();
    EXPECT_EQ(w->GrigliaDis->Rows(), 1);
    // Streets from the left are appended in their order there, after the existing ones, which keep
    // their indexes.
    EXPECT_EQ(righe(w->GrigliaOrd).toStdString(),
              "1|VIA ROSSI|1|(2)\n2|VIA DEL MARE|2|(5,7)\n3|VIA D'ORO|1|(1)\n4|VIA VERDI|3|(1,2,3)");
    EXPECT_TRUE(port.saw("", "Processo concluso con successo"));
}

TEST_F(FinestraOrdinamento, UnSecondoUtenteERifiutato)
{
    QSqlQuery altro(siteDb());
    // This lock name holds the database but no work order, so the window admits one user at a time
    // for the whole database, unlike the manual order's lock.
    ASSERT_TRUE(altro.exec("select get_lock(concat(database(), '.riordini_vie'), 0)"));
    auto w = apri("frm_Ordinamento_Utenti");
    ASSERT_TRUE(w);
    EXPECT_TRUE(port.saw("!", "Un altro utente sta ordinando le vie con questa finestra"));
    // The window still opens, but its area list is left with the header alone.
    EXPECT_EQ(w->GrigliaAree->Rows(), 1);
    ASSERT_TRUE(altro.exec("select release_lock(concat(database(), '.riordini_vie'))"));
}

} // namespace
