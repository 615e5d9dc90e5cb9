// The manual order window offscreen: the readings at 0 numbered on opening, entries typed and
// removed, a move behind a row, the fit-in, the renumbering, the reset and making the order
// effective, and a second workstation refused.

#include "addresses/OrdinamentoDiProva.h"
#include "addresses/frmOrdinamentoManualeUtenti.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/WindowDriver.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Opens the manual order window on six readings of work order 7, drives it by typing, clicking and
// queued answers, and checks both the grid and the order columns in the database. Four readings
// already have an effective order and two are at 0, which the opening itself must number. Moves
// are made on ordine_vie, the new order, and reach ordine_utenti, the effective one, when the
// operator applies them. The fit-in and the renumbering work on ordine_utenti directly.
class FinestraManuale : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        zt::SvuotaOrdinamento(siteDb());
        // id, customer, street, number, file order, effective order
        const char *righe[] = {"1, 'ROSSI', 'VIA PO', '1', 1, 1",  "2, 'BIANCHI', 'VIA PO', '2', 2, 2",
                               "3, 'VERDI', 'VIA PO', '3', 3, 3",  "4, 'NERI', 'VIA PO', '4', 4, 4",
                               "5, 'GIALLI', 'VIA XX', '1', 6, 0", "6, 'BLU', 'VIA XX', '3', 5, 0"};
        // Each string fills the columns from id to ordine_utenti; the two closing zeros are
        // ordine_vie and ordine_civici.
        for (const char *r : righe)
            exec(siteDb(), QString("insert into letture (lavorazione_id, id, utente, indirizzo, civico, sequenza, "
                                   "ordine_utenti, ordine_vie, ordine_civici) values (7, %1, 0, 0)")
                               .arg(r));
        // Must be set before a window is opened, as it tells which work order to load.
        main_prg::IdLavorazioneCorrente = "7";
    }

    std::unique_ptr<frmOrdinamentoManualeUtenti> apri()
    {
        std::unique_ptr<frmOrdinamentoManualeUtenti> w(
            qobject_cast<frmOrdinamentoManualeUtenti *>(ui::makeWindow("frmOrdinamentoManualeUtenti")));
        EXPECT_TRUE(w);
        if (w)
            w->Timer1_Timer();
        return w;
    }
    void digita(QLineEdit *e, const QString &t)
    {
        // Setting the text does not emit returnPressed, so Enter is signalled explicitly.
        e->setText(t);
        emit e->returnPressed();
    }
    QString colonna(const char *c)
    {
        // Values are listed by reading id, so "1,2,5,6,3,4" means that reading 3 is in position 5.
        // There is no filter on the work order: the table must hold just the fixture's rows.
        return scalar(siteDb(), QString("select group_concat(%1 order by id) from letture").arg(c));
    }
    static QString utenti(platform::FlexGrid *g)
    {
        QStringList t;
        // Each row is written as effective order, new order and customer, so "6/3 GIALLI" is sixth
        // now and third in the new order.
        for (int r = 1; r < g->Rows(); ++r)
            t << g->TextMatrix(r, 0) + "/" + g->TextMatrix(r, 1) + " " + g->TextMatrix(r, 2);
        return t.join(", ");
    }
};

TEST_F(FinestraManuale, VociSpostamentoEApplica)
{
    auto w = apri();
    ASSERT_TRUE(w);
    // the readings at 0 follow the last one, by the client's file
    EXPECT_EQ(colonna("ordine_utenti"), "1,2,3,4,6,5");
    // GIALLI has file order 6 and BLU 5, the reverse of their ids, so numbering by id would give a
    // different result.
    EXPECT_EQ(utenti(w->griglia).toStdString(), "1/0 ROSSI, 2/0 BIANCHI, 3/0 VERDI, 4/0 NERI, 5/0 BLU, 6/0 GIALLI");
    // Starts the new order as a copy of the effective one, so the moves below have positions to
    // work on.
    exec(siteDb(), "update letture set ordine_vie=ordine_utenti");
    w->oOrdinamento[1]->click();

    // A range typed backwards is one entry but two rows, and keeps its direction: row 6, GIALLI,
    // comes first.
    digita(w->tIndici, "6:5");
    EXPECT_EQ(w->listaSelezioni->count(), 1);
    EXPECT_TRUE(w->tIndici->text().isEmpty());
    EXPECT_EQ(w->griglia->SelectedRows(), 2);
    EXPECT_EQ(w->Griglia2->TextMatrix(1, 0), "GIALLI");
    digita(w->tIndici, "5");
    EXPECT_TRUE(port.saw("!", "Attenzione! La riga 5 è già stata inclusa in precedenza"));
    // A refused entry stays in the box to be corrected, while an accepted one is cleared.
    EXPECT_EQ(w->tIndici->text(), "5");
    digita(w->tIndici, "7");
    EXPECT_TRUE(port.saw("!", "superiore al consentito, prego correggi"));
    digita(w->tIndici, "1");
    EXPECT_EQ(w->listaSelezioni->count(), 2);
    // List positions start at 0, so this is the second entry, the single row 1. Deleting it leaves
    // the two rows of the range selected.
    w->listaSelezioni->setCurrentRow(1);
    port.answerNo();
    w->listaSelezioni_DblClick();
    EXPECT_EQ(w->listaSelezioni->count(), 2);
    port.answerYes();
    w->listaSelezioni_DblClick();
    EXPECT_TRUE(port.saw("?", "Sicuro di voler cancellare il dato 1? "));
    EXPECT_EQ(w->listaSelezioni->count(), 1);
    EXPECT_EQ(w->griglia->SelectedRows(), 2);
    zt::screenshot(w.get(), "frmOrdinamentoManualeUtenti");

    // No destination, one beyond the six rows, and one that is itself being moved. None of them
    // may touch the new order.
    struct Rifiuto {
        const char *destinazione, *testo;
    } rifiuti[] = {{"", "Non hai specificato correttamente la riga"},
                   {"7", "non esiste"},
                   {"5", "non può essere una riga da spostare"}};
    for (const Rifiuto &r : rifiuti) {
        SCOPED_TRACE(r.destinazione);
        w->tDestinazione->setText(r.destinazione);
        w->Command1->click();
        EXPECT_TRUE(port.saw("#", r.testo)) << port.dump().toStdString();
    }
    EXPECT_EQ(colonna("ordine_vie"), "1,2,3,4,6,5");
    // GIALLI then BLU behind row 2
    w->tDestinazione->setText(" 2 ");
    w->Command1->click();
    EXPECT_TRUE(port.saw("", "Fatto."));
    // Rows 1 and 2 stay, GIALLI (id 5) takes 3, BLU (id 6) takes 4, and VERDI and NERI slide to 5
    // and 6.
    EXPECT_EQ(colonna("ordine_vie"), "1,2,5,6,3,4");
    EXPECT_EQ(w->listaSelezioni->count(), 0);
    EXPECT_EQ(utenti(w->griglia).toStdString(), "1/1 ROSSI, 2/2 BIANCHI, 6/3 GIALLI, 5/4 BLU, 3/5 VERDI, 4/6 NERI");

    // The reset asks twice, and a No to the second question is enough to keep the moves.
    port.answerYes().answerNo();
    w->btResettaNuovoOrdinamento->click();
    EXPECT_TRUE(port.saw("?", "tutti gli spostamenti fatti andranno persi"));
    EXPECT_EQ(colonna("ordine_vie"), "1,2,5,6,3,4");

    port.answerNo();
    w->btApplica->click();
    EXPECT_EQ(w->result(), 0);
    port.answerYes();
    w->btApplica->click();
    EXPECT_EQ(w->result(), 1);
    EXPECT_EQ(colonna("ordine_utenti"), "1,2,5,6,3,4");
    // On applying, the former effective order is kept in ordine_civici.
    EXPECT_EQ(colonna("ordine_civici"), "1,2,3,4,6,5");
}

TEST_F(FinestraManuale, IncastroRinumeraEAzzera)
{
    auto w = apri();
    ASSERT_TRUE(w);
    w->btResetOrdRange->click(); // no entry: nothing
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    // BIANCHI out and back behind ROSSI, BLU behind GIALLI
    digita(w->tIndici, "2");
    digita(w->tIndici, "5");
    w->btResetOrdRange->click();
    EXPECT_TRUE(port.saw("", "Fatto"));
    // BLU, at number 3 of VIA XX, now follows GIALLI at number 1, while BIANCHI returns to its old
    // place. Unlike a move, the fit-in keeps the entries in the list and leaves ordine_vie alone.
    EXPECT_EQ(colonna("ordine_utenti"), "1,2,3,4,5,6");
    EXPECT_EQ(w->listaSelezioni->count(), 2);
    EXPECT_EQ(colonna("ordine_vie"), "0,0,0,0,0,0");

    // Opens gaps, 10 to 60, that the renumbering must close without changing the sequence.
    exec(siteDb(), "update letture set ordine_utenti=ordine_utenti*10");
    w->btReindicizza->click();
    EXPECT_TRUE(port.saw("", "Processo concluso con successo"));
    EXPECT_EQ(colonna("ordine_utenti"), "1,2,3,4,5,6");

    port.answerYes().answerYes();
    w->btResettaNuovoOrdinamento->click();
    // With both questions accepted, the new order is filled from the effective one.
    EXPECT_EQ(colonna("ordine_vie"), "1,2,3,4,5,6");
    w->btChiudi->click();
    EXPECT_EQ(w->result(), 0);
}

TEST_F(FinestraManuale, UnSecondoUtenteERifiutato)
{
    QSqlQuery altro(siteDb());
    // A MySQL named lock belongs to a connection, and the one that holds it could take it again,
    // so the refusal depends on the window asking from another connection. The name ends with the
    // work order id, so other work orders are not blocked.
    ASSERT_TRUE(altro.exec("select get_lock(concat(database(), '.ordinamento_manuale.7'), 0)"));
    auto w = apri();
    ASSERT_TRUE(w);
    EXPECT_TRUE(port.saw("!", "Un altro utente sta ordinando a mano questa lavorazione"));
    EXPECT_EQ(w->griglia->Rows(), 1);
    // The lock would otherwise last as long as this connection does.
    ASSERT_TRUE(altro.exec("select release_lock(concat(database(), '.ordinamento_manuale.7'))"));
}

} // namespace
