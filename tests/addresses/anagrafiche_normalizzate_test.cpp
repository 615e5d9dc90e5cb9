// The whole-address normaliser: the three lists, direct normalisation, attaching, replacing a parent,
// detaching, a parent reset with its children left pointing at it, and the reset from the archive in
// one transaction; the window offscreen over the same steps.

#include "addresses/Anagrafiche_Normalizzate.h"
#include "addresses/frm_UniformaAnagrafiche.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "support/ProgramDb.h"
#include "support/TriggerDiProva.h"
#include "support/WindowDriver.h"

#include <QPushButton>
#include <QSqlQuery>

#include <gtest/gtest.h>
#include <memory>

namespace {

using anagrafiche::Lista;

// Starts each test from six streets and an identical archive. The seed rows give only id, street,
// normalised flag and parent; the `replace` inserts the shared province, municipality, locality
// and postal code before the street, the one place where a comma is followed by a quote.
class Anagrafiche : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        exec(siteDb(), "delete from anagrafiche_normalizzate");
        exec(siteDb(), "delete from anagrafiche_normalizzate_archivio");
        // id, street, normalised, parent
        for (const char *r : {"1, 'VIA ROMA', 1, 0", "2, 'V. ROMA', 1, 1", "3, 'V ROMA', 0, 0", "4, 'VIA PO', 0, 0",
                              "5, 'VIA P0', 0, 7", "6, 'VIA D''ORO', 1, 0"})
            exec(siteDb(), QString("insert into anagrafiche_normalizzate (id, provincia, comune, localita, cap, "
                                   "indirizzo, normalizzato, padre) values (%1)")
                               .arg(QString(r).replace(", '", ", 'RM', 'ROMA', 'ROMA', '00100', '")));
        // Copied once the table is complete, so that a reset from the archive must bring back
        // exactly these six rows.
        exec(siteDb(), "insert into anagrafiche_normalizzate_archivio select * from anagrafiche_normalizzate");
    }
    QString lista(Lista l, qint64 padre = 0)
    {
        QVector<anagrafiche::Anagrafica> r;
        QString errore;
        EXPECT_TRUE(anagrafiche::Leggi(l, padre, r, errore)) << errore.toStdString();
        QStringList t;
        // Children also show their parent's id and stored text: "2>1" is row 2 under parent 1 with
        // no text, "3>1VIA ROMA" has both.
        for (const auto &a : r)
            t << QString::number(a.id) + (l == Lista::Figli ? ">" + QString::number(a.padre) + a.indirizzoPadre : "");
        return t.join(" ");
    }
    QString stato()
    {
        // Three parts: unrecognised, parents, children. The expected ids follow the street text,
        // not the id: V ROMA (3), VIA P0 (5), VIA PO (4) read "3 5 4".
        return lista(Lista::NonRiconosciute) + " | " + lista(Lista::Padri) + " | " + lista(Lista::Figli);
    }
};

TEST_F(Anagrafiche, PassiSulleTabelle)
{
    EXPECT_EQ(stato().toStdString(), "3 5 4 | 6 1 | 2>1");
    // Each step works on what the previous one left, so their order is part of the test: detaching
    // 4 is what lets the next step make it the parent of 1. Rows 2 and 3 go on pointing at 1 after
    // that, although 1 has become a child itself.
    struct Passo {
        const char *nome;
        std::function<esiti::Esito()> passo;
        const char *dopo;
    } passi[] = {
        // a variant that still names a parent becomes its child
        {"diretta", [] { return anagrafiche::NormalizzaDiretta(5); }, "3 4 | 6 1 | 2>1 5>7"},
        {"attacca",
         [] {
             // Both rows take the parent's id and text, while row 2, a child since the seed, still
             // shows no text.
             return anagrafiche::Attacca({3, 4}, 1, "VIA ROMA");
         },
         " | 6 1 | 3>1VIA ROMA 2>1 5>7 4>1VIA ROMA"},
        {"stacca", [] { return anagrafiche::Stacca(4); }, "4 | 6 1 | 3>1VIA ROMA 2>1 5>7"},
        {"rimpiazza", [] { return anagrafiche::Rimpiazza(4, "VIA PO", 1); }, " | 6 4 | 3>1VIA ROMA 2>1 5>7 1>4VIA PO"},
        {"annulla padre", [] { return anagrafiche::AnnullaPadre(6); }, "6 | 4 | 3>1VIA ROMA 2>1 5>7 1>4VIA PO"},
        {"ripristina", [] { return anagrafiche::Ripristina(); }, "3 5 4 | 6 1 | 2>1"},
    };
    for (const Passo &p : passi) {
        // Names the step in a failure message, since all of them share the same two checks.
        SCOPED_TRACE(p.nome);
        ASSERT_TRUE(p.passo().ok);
        EXPECT_EQ(stato().toStdString(), p.dopo);
    }
    // With a parent given, the list holds only that parent's children; after the reset this is row
    // 2 again.
    EXPECT_EQ(lista(Lista::Figli, 1).toStdString(), "2>1");
}

TEST_F(Anagrafiche, UnRipristinoFallitoNonSvuotaLaTabella)
{
    // The trigger refuses every insert into the table, so the reset fails while copying from the
    // archive. Six rows afterwards show that whatever was removed before the copy came back.
    zt::TriggerDiProva t(siteDb(), "rifiuta_copia",
                         "before insert on anagrafiche_normalizzate for each row begin signal sqlstate '45000' set "
                         "message_text='rifiutato'; end");
    EXPECT_FALSE(anagrafiche::Ripristina().ok);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from anagrafiche_normalizzate"), "6");
}

TEST_F(Anagrafiche, LaFinestra)
{
    std::unique_ptr<frm_UniformaAnagrafiche> w(
        qobject_cast<frm_UniformaAnagrafiche *>(ui::makeWindow("frm_UniformaAnagrafiche")));
    ASSERT_TRUE(w);
    w->TimerApertura_Timer();
    // The grids count their heading as a row: three unrecognised, two parents and one child give
    // 4, 3 and 2.
    ASSERT_EQ(w->Griglia->Rows(), 4);
    ASSERT_EQ(w->grigliaN->Rows(), 3);
    EXPECT_EQ(w->GrigliaF->Rows(), 2);
    w->Griglia_DblClick(); // no current row: nothing
    EXPECT_TRUE(port.messages().isEmpty());

    // a parent's children, and back to all of them
    w->grigliaN->setRow(2);
    // Row 0 is the heading and the parents are listed as 6, 1, so row 2 is VIA ROMA with id 1.
    w->grigliaN_Click();
    EXPECT_EQ(w->PadreClick, "1");
    w->grigliaN_Click();
    EXPECT_TRUE(w->PadreClick.isEmpty());

    w->grigliaN_MouseDown(2);
    EXPECT_TRUE(port.saw("!", "Prego selezionare anche una via dalla griglia [1]"));
    // `selectRow` counts from the first street, unlike `setRow`: 0 and 2 in the list 3, 5, 4 are
    // ids 3 and 4, the two that are attached further down.
    w->Griglia->selectRow(0);
    w->Griglia->selectRow(2);
    w->grigliaN_MouseDown(2);
    EXPECT_TRUE(port.saw("!", "Prego selezionare una sola via dalla griglia [1]"));

    // two variants attached to VIA ROMA without a question
    w->grigliaN->setRow(2);
    w->grigliaN_DblClick();
    // Row 2 was a child of 1 from the start; 3 and 4 are the new ones.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(id order by id) from anagrafiche_normalizzate where padre=1"),
              "2,3,4");
    zt::screenshot(w.get(), "frm_UniformaAnagrafiche");

    w->GrigliaF->setRow(1);
    port.answerYes();
    w->GrigliaF_DblClick();
    EXPECT_TRUE(port.saw("?", "annullare la normalizzazione indirizzo per questo figlio"));
    // Attaching left only row 5 unrecognised; the detached child joins it, which with the heading
    // makes 3.
    EXPECT_EQ(w->Griglia->Rows(), 3);

    port.answerNo();
    w->btReset->click();
    EXPECT_EQ(w->Griglia->Rows(), 3);
    port.answerYes();
    w->btReset->click();
    // The answer "no" left the grid at 3 rows; after "yes" the archive's three unrecognised
    // streets and the heading make 4.
    EXPECT_EQ(w->Griglia->Rows(), 4);
    w->btEsci->click();
    EXPECT_EQ(w->result(), 0);
}

} // namespace
