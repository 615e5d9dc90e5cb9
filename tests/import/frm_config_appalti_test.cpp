/*
 * Drives the contract list window and its modal editor against the test database, checking what
 * reaches the appalto table, the in-memory contracts and the grids. Each test starts from
 * contracts 7 and 9 under one ente, seeded by the fixture and loaded into memory before the list
 * is drawn. A helper picks a contract's row, double-clicks it and runs the test's steps inside the
 * editor while it is open. Answers to prompts are queued on the port before the click that asks
 * for them, so their order matters.
 */
#include "support/ProgramDb.h"
#include "support/Schermate.h"

#include "import/frm_Config_Appalti.h"
#include "import/frm_modifica_config_appalto.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"

#include <QPushButton>

class FrmConfigAppalti : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        for (const char *t : {"appalto", "ente", "fornitura"})
            exec(mainDb(), QString("delete from %1").arg(t));
        exec(mainDb(),
             "insert into fornitura (fornitura_id, fornitura_tipo, fornitura_descrizione) values ('G', 'M', 'GAS')");
        exec(mainDb(), "insert into ente (ente_id, ente_nome) values (3, 'GAS NORD')");
        exec(mainDb(),
             "insert into appalto (appalto_id, appalto_ente_id, appalto_fornitura, appalto_tipo, appalto_pattern, "
             "appalto_lunghezza_record, appalto_righe_di_intestazione, appalto_righe_di_intestazione_out, "
             "flag_decimali, numero_segnalazioni) values (7, 3, 'G', 'M', '*.txt', 120, 1, 0, 0, 2), "
             "(9, 3, 'G', 'M', '*.dat', 80, 0, 0, 1, 0)");
        // The SQL insert does not touch this in-memory table, so the name is put there by hand
        // under the same id, 3.
        Fuzioni::TabellaEnti[3].ente_nome = "GAS NORD";
        ASSERT_TRUE(Fuzioni::CaricaAppalti());
        lista.Refresh_Griglia();
    }
    void TearDown() override
    {
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    // Looks the row up by column name, so the tests do not depend on the editor's row order; the
    // value sits in column 2.
    int riga(frm_modifica_config_appalto *e, const QString &nome) { return e->Griglia->FindRow(nome, 0); }
    // Double-clicks the list's row of a contract and drives its editor with `guida`.
    void modifica(int appalto, const std::function<void(frm_modifica_config_appalto *)> &guida)
    {
        lista.Griglia->setRow(lista.Griglia->FindRow(QString::number(appalto), 0));
        // Counts the openings: if the editor never appeared, the checks inside guida would be
        // skipped silently and the test would still pass.
        int aperti = 0;
        port.onModal("frm_modifica_config_appalto", [&](QObject *o) {
            ++aperti;
            auto *e = qobject_cast<frm_modifica_config_appalto *>(o);
            // Fills the editor's grid before guida searches it for rows.
            e->riempiGriglia();
            guida(e);
            return e->result();
        });
        lista.Griglia_DblClick();
        EXPECT_EQ(aperti, 1);
    }

    // Built with the fixture, before SetUp seeds the tables, which is why SetUp has to refresh it
    // explicitly.
    frm_Config_Appalti lista;
};

TEST_F(FrmConfigAppalti, ApplyWritesTheChangedColumnsAndReloadsTheContracts)
{
    // The header row plus contracts 7 and 9.
    ASSERT_EQ(lista.Griglia->Rows(), 3);
    EXPECT_EQ(lista.Griglia->TextMatrix(1, 1), "GAS NORD");
    EXPECT_EQ(lista.Griglia->TextMatrix(0, lista.Griglia->ColIndex("appalto_pattern")), "ext IN");

    modifica(7, [&](frm_modifica_config_appalto *e) {
        EXPECT_EQ(e->Griglia->TextMatrix(1, 2), "7");
        EXPECT_EQ(e->Griglia->TextMatrix(2, 2), "GAS NORD");
        // The first four rows cannot be changed.
        e->Griglia->setRow(2);
        e->Griglia_DblClick();
        EXPECT_TRUE(port.saw("!", "Dato non modificabile"));
        e->Griglia->setRow(riga(e, "appalto_pattern"));
        // The quote checks that the text is escaped on its way into the update; taken raw, it
        // would end the SQL string early.
        port.answerInput("cli'*.txt");
        e->Griglia_DblClick();
        e->Griglia->setRow(riga(e, "flag_decimali"));
        e->Griglia_DblClick(); // yes/no flips without a question
        EXPECT_EQ(e->Griglia->TextMatrix(riga(e, "flag_decimali"), 2), "1");
        e->Griglia->setRow(riga(e, "appalto_lunghezza_record"));
        // A number is asked: an answer that is not one is refused and changes nothing (a record
        // length of 0 would make the next import read nothing).
        port.answerInput("12x");
        e->Griglia_DblClick();
        EXPECT_TRUE(port.saw("!", "Il valore [12x] non è un numero: il dato non è stato modificato"));
        EXPECT_EQ(e->Griglia->TextMatrix(riga(e, "appalto_lunghezza_record"), 2), "120");
        port.answerInput("127");
        e->Griglia_DblClick();
        EXPECT_EQ(e->Griglia->TextMatrix(riga(e, "appalto_lunghezza_record"), 2), "127");
        e->show();
        zt::salvaSchermata(e, "frm_modifica_config_appalto");
        // Someone else changes another column meanwhile.
        exec(mainDb(), "update appalto set numero_segnalazioni=3 where appalto_id=7");
        port.answerYes();
        e->btApplica->click();
    });
    // Contract 7 was seeded with 2 in numero_segnalazioni and changed to 3 while the editor was
    // open. Finding 3 here shows that Apply writes just the edited columns; writing back the whole
    // loaded row would restore 2.
    EXPECT_EQ(scalar(mainDb(), "select concat_ws('|', appalto_pattern, flag_decimali, appalto_lunghezza_record, "
                               "numero_segnalazioni) from appalto where appalto_id=7"),
              "cli'*.txt|1|127|3");
    EXPECT_EQ(Fuzioni::TabellaAppalti[7].appalto_pattern, "cli'*.txt"); // import and export see it now
    EXPECT_EQ(lista.Griglia->TextMatrix(lista.Griglia->FindRow("7", 0), lista.Griglia->ColIndex("appalto_pattern")),
              "cli'*.txt");
    lista.show();
    zt::salvaSchermata(&lista, "frm_Config_Appalti");
}

TEST_F(FrmConfigAppalti, NoWritesOnNoOrCancelAndAFailureKeepsTheEdits)
{
    modifica(9, [&](frm_modifica_config_appalto *e) {
        e->Griglia->setRow(riga(e, "appalto_pattern"));
        port.answerInput("*.new");
        e->Griglia_DblClick();
        port.answerNo();
        e->btApplica->click();
        // Answering No leaves the editor open with the typed pattern still in its grid, so the
        // same edits can be applied again.
        EXPECT_EQ(e->result(), 0);
        EXPECT_EQ(e->Griglia->TextMatrix(riga(e, "appalto_pattern"), 2), "*.new");
        // A numeric column left empty cannot be stored: refused with a message, the editor stays open.
        e->Griglia->setRow(riga(e, "appalto_righe_di_intestazione"));
        port.answerInput("");
        e->Griglia_DblClick();
        // Empties the cell directly, so the empty text reaches Apply whatever the prompt does with
        // an empty answer.
        e->Griglia->setTextMatrix(riga(e, "appalto_righe_di_intestazione"), 2, "");
        port.answerYes();
        e->btApplica->click();
        EXPECT_TRUE(port.saw("#", "non può essere vuoto")) << port.dump().toStdString();
        EXPECT_EQ(e->result(), 0);
        e->btAnnulla->click();
    });
    // The new pattern was valid in itself, yet the refused Apply stored none of it: one bad column
    // holds back the whole update, and Cancel then drops the edits.
    EXPECT_EQ(scalar(mainDb(), "select appalto_pattern from appalto where appalto_id=9"), "*.dat");
}

TEST_F(FrmConfigAppalti, TheHeaderRowOpensNothing)
{
    lista.Griglia->setRow(0);
    lista.Griglia_DblClick();
    // No modal handler is registered here, so an editor or prompt opened from row 0 would show up
    // among the port's requests.
    EXPECT_EQ(port.count("?"), 0);
    EXPECT_TRUE(port.requests.isEmpty());
}
