// The reading-note catalogue editor on the test database.

#include "editor/frm_Modifica_Segnalazioni.h"
#include "editor/notes/Catalogo_Segnalazioni.h"
#include "platform/gui/FlexGrid.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Corsa.h"
#include "support/ProgramDb.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Builds on the plain database fixture and not on the editor's one, so the catalogue starts empty
// and holds only what each test adds through the window.
class Catalogo : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // Runs before each test, hence "if not exists" on each column.
        exec(mainDb(), "alter table segnalazioni add column if not exists lettura_in_note varchar(20) default '', "
                       "add column if not exists matricola_in_note varchar(20) default '', add column if not exists "
                       "priorita_out smallint default 0");
        exec(mainDb(), "delete from segnalazioni");
        exec(mainDb(), "delete from ente");
        // Exactly one client: the window then selects it by itself, and the tests can add notes
        // without choosing one first.
        exec(mainDb(), "insert into ente (ente_id, ente_nome) values (4, 'ACQUE BASSE')");
    }
};

TEST_F(Catalogo, AggiungeCambiaEliminaEImpostaLeCelle)
{
    frm_Modifica_Segnalazioni w;
    w.CaricaEnti();
    // One client: chosen at once.
    EXPECT_EQ(w.cEnti->currentText(), "    4 - ACQUE BASSE");
    EXPECT_EQ(w.ente_id, 4);
    // A code without a description is refused, so this attempt must leave no row; the count
    // further down would show it.
    w.tCodice->setText(" 07 ");
    w.AggiungiSegnalazione();
    EXPECT_TRUE(port.saw("!", "Descrizione mancante"));
    w.tCodice->setText("07");
    w.tDescrizione->setText("Contatore dell'utente");
    w.AggiungiSegnalazione();
    w.tCodice->setText("08");
    w.tDescrizione->setText("Secondo");
    // Return in the description field adds the note just as the direct call does. The grid then
    // has 3 rows: the heading and two notes.
    emit w.tDescrizione->returnPressed();
    ASSERT_EQ(w.Griglia->Rows(), 3);
    EXPECT_EQ(w.Griglia->TextMatrix(1, 4), "Contatore dell'utente");
    // New notes are numbered in the order they are added, starting from 1 on an empty catalogue.
    EXPECT_EQ(scalar(mainDb(), "select group_concat(ordine order by ordine) from segnalazioni"), "1,2");
    EXPECT_FALSE(w.btModifica->isEnabled());
    // A flag clicked twice comes back; a pattern needs its "?"; the priority is a whole number.
    const int lett = catalogo::IndiceColonna("flag_lettura");
    w.Griglia_Click(1, lett);
    EXPECT_EQ(w.Griglia->TextMatrix(1, lett), "1");
    w.Griglia_Click(1, lett);
    EXPECT_EQ(w.Griglia->TextMatrix(1, lett), "0");
    port.clear();
    // The same text is given to two columns: lettura_in_note refuses "MAT:" for want of a "?",
    // matricola_in_note takes it as it is.
    port.answerInput("MAT:");
    w.Griglia_Click(1, catalogo::IndiceColonna("lettura_in_note"));
    EXPECT_TRUE(port.saw("!", "Campo in note"));
    port.answerInput("MAT:");
    w.Griglia_Click(1, catalogo::IndiceColonna("matricola_in_note"));
    EXPECT_EQ(w.Griglia->TextMatrix(1, catalogo::IndiceColonna("matricola_in_note")), "MAT:");
    port.answerInput("5; drop table ente");
    w.Griglia_Click(1, catalogo::IndiceColonna("priorita_out"));
    // Text that only begins with a number is refused whole: the priority stays 0 and does not
    // become 5. The count of clients shows that the rest was not run as SQL.
    EXPECT_EQ(scalar(mainDb(), "select priorita_out from segnalazioni where codice='07'"), "0");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from ente"), "1");
    // Change the text of a selected row, then delete it.
    w.Griglia_Click(2, 3);
    ASSERT_TRUE(w.btModifica->isEnabled());
    w.tDescrizione->setText("Secondo codice");
    w.ModificaSegnalazione();
    EXPECT_EQ(scalar(mainDb(), "select descrizione from segnalazioni where codice='08'"), "Secondo codice");
    // selectRow counts from 0 without the heading, while Griglia_Click and TextMatrix count the
    // heading as row 0. Here 1 is therefore the second note, 08, and 07 is the one that stays.
    w.Griglia->selectRow(1);
    port.answerYes();
    w.Elimina_Segnalazione();
    EXPECT_EQ(scalar(mainDb(), "select group_concat(codice) from segnalazioni"), "07");
    // A cancelled save writes nothing.
    port.cancel();
    w.EsportaGrigliaQuery();
}

// The list read again after a stored change: a read that fails is read once more, and nobody is asked
// to repeat the change.
TEST_F(Catalogo, LElencoSiRileggeDopoUnaModificaSalvata)
{
    frm_Modifica_Segnalazioni w;
    w.CaricaEnti();
    w.tCodice->setText("07");
    w.tDescrizione->setText("Uno");
    w.AggiungiSegnalazione();
    ASSERT_EQ(w.Griglia->Rows(), 2);
    port.clear();
    const int lett = catalogo::IndiceColonna("flag_lettura");
    {
        MySql::prova::Osservatore o;
        // Counted from the creation of the observer: the first statement is the update of the
        // clicked cell, the second the select that reads the list again. Refusing the first would
        // test a failed save instead.
        o.FallisciLa(2);
        w.Griglia_Click(1, lett);
        EXPECT_TRUE(o.Rifiutata().testo.startsWith("select * from segnalazioni")) << o.Rifiutata().testo.toStdString();
    }
    // Called before the messages are counted, so that anything it reports is counted too.
    main_prg::DiErroreInSospeso();
    EXPECT_EQ(scalar(mainDb(), "select flag_lettura from segnalazioni where codice='07'"), "1");
    ASSERT_EQ(w.Griglia->Rows(), 2);
    // The new value is in the grid, not only in the table, so the list was really read again after
    // the refused select.
    EXPECT_EQ(w.Griglia->TextMatrix(1, lett), "1");
    EXPECT_EQ(port.count("#") + port.count("!"), 0) << port.dump().toStdString();
}

} // namespace
