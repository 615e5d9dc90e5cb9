/*
 * Exercises the editor of contract file layouts against a real database: opening, editing, saving,
 * copying, exporting and deleting a layout. The fixture stores two contracts, only the first with
 * a layout, loads them into the global contract table and then builds the window. Tests call the
 * window's handlers directly, with the answers to its questions queued on the port beforehand.
 * Results are checked in three places that must agree: the grids, the tables in memory and the
 * rows in the database. Vigile_Modifica tells whether edits are pending and Appalto_in_Corso which
 * contract is open, 0 meaning none.
 */
#include "support/ProgramDb.h"
#include "support/Schermate.h"

#include "import/frm_Codifiche.h"
#include "import/frm_Tracciati.h"
#include "import/gui/Aspetto_Editori.h"
#include "platform/Spreadsheet.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/database/MySql_Codifiche.h"
#include "shared/database/MySql_Tracciato.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "startup/Caricamenti.h"
#include "startup/Installazione.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Holds the window in a pointer so that it can be built after the database is filled and destroyed
// before the database fixture ends.
class FrmTracciati : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        // The structure of the readings table is needed by the tests that pick a readings column
        // and expect its type to be filled in.
        ASSERT_TRUE(caricamenti::CaricaStrutturaLetture());
        for (const char *t : {"tracciato", "chiave_univoca", "codifica_fornitura", "codifica_accessibilita", "appalto",
                              "ente", "fornitura"})
            exec(mainDb(), QString("delete from %1").arg(t));
        // A test that stopped before dropping its trigger would otherwise make later inserts fail.
        exec(mainDb(), "drop trigger if exists guasto");
        exec(mainDb(), "alter table appalto add column if not exists localita_in_nome_file tinyint(1) default 0");
        exec(mainDb(), "insert into fornitura (fornitura_id, fornitura_tipo, fornitura_descrizione) values "
                       "('A', 'M', 'ACQUA'), ('G', 'M', 'GAS')");
        exec(mainDb(), "insert into ente (ente_id, ente_nome) values (1, 'ACQUE'), (2, 'GAS NORD')");
        // Contract 1 has a layout and one heading line; contract 2 has neither, which makes it the
        // target for pasting and the case for a refused copy.
        exec(mainDb(), "insert into appalto (appalto_id, appalto_ente_id, appalto_fornitura, appalto_tipo, "
                       "appalto_pattern, appalto_righe_di_intestazione, appalto_righe_di_intestazione_out, "
                       "numero_segnalazioni, appalto_esiste_tracciato) values (1, 1, 'A', 'M', '*.txt', 1, 0, 0, 1), "
                       "(2, 2, 'G', 'M', '*.csv', 0, 0, 0, 0)");
        // The fields follow one another without gaps: pdr starts at 1 for 14 characters, matricola
        // at 15 for 10, extra at 25 for 4. The next free column is therefore 29. The third field
        // is not a readings column and has an alias, a default and no type.
        exec(mainDb(),
             "insert into tracciato (tracciato_appalto_id, tracciato_campo, tracciato_alias, tracciato_colonna, "
             "tracciato_lunghezza, tracciato_tipo, tracciato_null, tracciato_ordine, tracciato_inout, "
             "tracciato_len_out, tracciato_riempimento, tracciato_default) values "
             "(1, 'pdr', '', 1, 14, 'bigint(20)', 'NO', 1, 'IN', 0, '', ''),"
             "(1, 'matricola', '', 15, 10, 'varchar(20)', 'NO', 2, 'IN/OUT', 10, 'SD', ''),"
             "(1, 'extra', 'zona', 25, 4, '', '', 3, 'OUT', 4, '', '0000')");
        // The key is stored as field positions in key order: "2,1" means matricola first, then
        // pdr.
        exec(mainDb(),
             "insert into chiave_univoca (chiave_univoca_appalto_id, chiave_univoca_chiave) values (1, '2,1')");
        exec(mainDb(), "insert into codifica_fornitura (appalto_id, ente, zux) values (1, 'W', 'A')");
        // Must follow the inserts, since it copies the contracts into memory, and precede the
        // window, whose opening timer fills the contract list.
        ASSERT_TRUE(Fuzioni::CaricaAppalti());
        w = std::make_unique<frm_Tracciati>();
        w->TimerApertura_Timer();
    }
    void TearDown() override
    {
        // The window goes first, so that nothing of it is alive when modal windows are checked and
        // the database fixture closes.
        w.reset();
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }

    // Selects the contract row of an id in the contract list.
    void scegliAppalto(int id)
    {
        const int r = w->griglia_appalti->FindRow(QString::number(id), 0);
        // Row 0 is the heading and -1 means not found. A fatal assertion in a helper leaves only
        // the helper, so the calling test goes on after a failure here.
        ASSERT_GT(r, 0);
        w->griglia_appalti->clearSelection();
        w->griglia_appalti->setRow(r);
        // The current row is numbered from 1 and the selection from 0; both are set to the same
        // contract before the click handler runs.
        w->griglia_appalti->selectRow(r - 1);
        w->griglia_appalti_Click();
    }
    int col(const char *chiave) { return w->Griglia->ColIndex(chiave); }
    // One text for a whole stored layout: position, field, start column and default, joined by
    // colons, with bars between fields. An empty default leaves a trailing colon, as in
    // "1:pdr:1:". With no rows, the tests expect an empty text.
    QString salvati(int appalto)
    {
        return scalar(mainDb(),
                      QString("select group_concat(concat_ws(':', tracciato_ordine, tracciato_campo, "
                              "tracciato_colonna, tracciato_default) order by tracciato_ordine separator '|') "
                              "from tracciato where tracciato_appalto_id=%1")
                          .arg(appalto));
    }
    // Opens a layout the way a user does, by choosing the contract and then editing it.
    void apri(int id)
    {
        scegliAppalto(id);
        w->EditaTracciato();
        ASSERT_EQ(w->Appalto_in_Corso, id);
    }

    std::unique_ptr<frm_Tracciati> w;
};

TEST_F(FrmTracciati, OpensALayoutWithItsKeyAndColours)
{
    EXPECT_EQ(w->griglia_appalti->Rows(), 3);
    // The list runs from the highest id to the lowest, so contract 2 comes before contract 1.
    // Other tests look rows up by id and do not rely on this.
    EXPECT_EQ(w->griglia_appalti->TextMatrix(1, 0), "2"); // from 200 down to 1
    EXPECT_EQ(w->griglia_appalti->TextMatrix(2, 1), "ACQUE ACQUA");
    EXPECT_EQ(w->griglia_appalti->TextMatrix(2, 2), "Si");
    EXPECT_GT(w->Griglia_Campi->FindRow("matricola", 0), 0);

    apri(1);
    EXPECT_EQ(w->lAppaltoInCorso->text(), "ACQUE ACQUA");
    ASSERT_EQ(w->Griglia->Rows(), 4);
    EXPECT_EQ(w->Griglia->TextMatrix(3, col("alias")), "zona");
    EXPECT_TRUE(w->Griglia->ColHidden(col("id")));
    // The stored key "2,1" is shown as names, in key order and not in layout order.
    EXPECT_EQ(w->Griglia_Chiave_Univoca->TextMatrix(1, 0), "matricola");
    EXPECT_EQ(w->Griglia_Chiave_Univoca->TextMatrix(2, 0), "pdr");
    // The direction cell is coloured by its value: row 2 is IN/OUT and row 3 is OUT.
    EXPECT_EQ(w->Griglia->CellBackColor(2, col("inout")), QColor(255, 224, 192));
    EXPECT_EQ(w->Griglia->CellBackColor(3, col("inout")), QColor(254, 210, 209));
    // The layout in memory is indexed by position from 1, like the grid rows.
    EXPECT_EQ(MySql::TracciatoCorrente[2].tracciato_campo, "matricola");
    // The contract's settings and pairs light their buttons.
    EXPECT_EQ(aspetto_editori::ColoreBottone(w->btRigheIntestazione), QColor(156, 213, 250));
    EXPECT_EQ(aspetto_editori::ColoreBottone(w->btForniture), QColor(156, 213, 250));
    // The fixture stores a supply pair but no accessibility pair, so this button keeps the plain
    // grey.
    EXPECT_EQ(aspetto_editori::ColoreBottone(w->btCodificaAccessibilita), QColor(240, 240, 240));
    // Filling the grids on opening must not count as an edit, or closing an untouched layout would
    // ask about changes.
    EXPECT_FALSE(w->Vigile_Modifica);
    w->show();
    w->resize(18315 / 15, 9510 / 15);
    zt::salvaSchermata(w.get(), "frm_Tracciati");
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
}

TEST_F(FrmTracciati, EditAddAndSaveThroughTheSeam)
{
    apri(1);
    // A cell edit marks the layout as changed.
    w->Griglia->setRow(1);
    port.answerInput("XX");
    // The handler takes the row from 0, so this is the row just made current with setRow(1).
    w->Griglia_Click(0, col("default"));
    EXPECT_EQ(w->Griglia->TextMatrix(1, col("default")), "XX");
    EXPECT_TRUE(w->Vigile_Modifica);
    // The direction from the combo picker.
    port.answerChoiceText("OUT");
    w->Griglia_Click(0, col("inout"));
    EXPECT_EQ(w->Griglia->TextMatrix(1, col("inout")), "OUT");

    // A readings column added from the list takes its type from the readings table.
    w->Griglia_Campi->setRow(w->Griglia_Campi->FindRow("utente", 0));
    // Two questions follow the double click. The first answer is the start column, 29, right after
    // extra, which takes 25 to 28.
    port.answerInput("29").answerInput("30");
    w->Griglia_Campi_DblClick();
    ASSERT_EQ(w->Griglia->Rows(), 5);
    EXPECT_EQ(w->Griglia->TextMatrix(4, col("ordine")), "4");
    EXPECT_EQ(w->Griglia->TextMatrix(4, col("colonna")), "29");
    EXPECT_FALSE(w->Griglia->TextMatrix(4, col("tipo")).isEmpty());
    EXPECT_EQ(w->Griglia->TextMatrix(4, col("null")), "NO");

    // Moving the new field up swaps everything but the position.
    w->Griglia->clearSelection();
    // Row 3 counted from 0 is grid row 4, the field just added.
    w->Griglia->selectRow(3);
    w->btSpostaSu_Click();
    EXPECT_EQ(w->Griglia->TextMatrix(3, col("campo")), "utente");
    EXPECT_EQ(w->Griglia->TextMatrix(3, col("ordine")), "3");

    port.answerYes();
    w->SalvaTracciato();
    EXPECT_TRUE(port.saw("", "Il tracciato è stato salvato con successo")) << port.dump().toStdString();
    // After the move, utente has position 3 and extra position 4, but each keeps its own start
    // column, 29 and 25. Start columns therefore need not grow with the position.
    EXPECT_EQ(salvati(1), "1:pdr:1:XX|2:matricola:15:|3:utente:29:|4:extra:25:0000");
    EXPECT_EQ(scalar(mainDb(), "select tracciato_inout from tracciato where tracciato_appalto_id=1 and "
                               "tracciato_ordine=1"),
              "OUT");
    // Only positions 3 and 4 were exchanged, so the key, which names positions 2 and 1, is stored
    // unchanged.
    EXPECT_EQ(scalar(mainDb(), "select chiave_univoca_chiave from chiave_univoca where chiave_univoca_appalto_id=1"),
              "2,1");
    // The window is reset: no layout open, nothing pending.
    EXPECT_EQ(w->Appalto_in_Corso, 0);
    EXPECT_FALSE(w->Vigile_Modifica);
    EXPECT_EQ(w->Griglia->Rows(), 1);
}

// The cell accepts -1 when typed; the refusal comes at saving. Stored rows, open contract and
// pending mark must all stay as they were.
TEST_F(FrmTracciati, ABadFieldIsRefusedBeforeAnythingIsWritten)
{
    apri(1);
    const QString prima = salvati(1);
    w->Griglia->setRow(2);
    port.answerInput("-1");
    w->Griglia_Click(1, col("colonna"));
    port.answerYes();
    w->SalvaTracciato();
    EXPECT_TRUE(port.saw("!", "colonna di inizio [-1]")) << port.dump().toStdString();
    EXPECT_EQ(salvati(1), prima);
    EXPECT_EQ(w->Appalto_in_Corso, 1); // the edits stay for correction
    EXPECT_TRUE(w->Vigile_Modifica);
}

TEST_F(FrmTracciati, NoContractOpenRefusesAddingAndSaving)
{
    w->btNuovoCampo_Click();
    EXPECT_TRUE(port.saw("!", "Nessun tracciato aperto"));
    w->SalvaTracciato();
    // One warning from adding and one from saving, neither of which may open a further question.
    EXPECT_EQ(port.count("!"), 2);
    w->btForniture_Click();
    EXPECT_EQ(port.lastMessageText(), "Prego aprire prima un tracciato");
}

TEST_F(FrmTracciati, UnsavedChangesAreAskedAboutBeforePasteAndClose)
{
    apri(1);
    w->Griglia->setRow(1);
    port.answerInput("YY");
    w->Griglia_Click(0, col("default"));
    ASSERT_TRUE(w->Vigile_Modifica);

    // Copy contract 1, then paste on contract 2: the user first keeps the changes.
    scegliAppalto(1);
    w->btCopia_Click();
    EXPECT_EQ(w->Id_Copia_Tracciato, 1);
    EXPECT_EQ(aspetto_editori::ColoreBottone(w->btIncolla), QColor(255, 0, 0));
    scegliAppalto(2);
    EXPECT_TRUE(w->btIncolla->isEnabled());
    // Answering no cancels the paste but keeps the copied contract, which is why the later paste
    // needs no second copy.
    port.answerNo();
    w->btIncolla_Click();
    EXPECT_TRUE(port.saw("?", "Abbandono modifiche"));
    EXPECT_EQ(salvati(2), "");
    EXPECT_EQ(w->Griglia->TextMatrix(1, col("default")), "YY");

    // Closing asks too.
    port.answerNo();
    w->btEsci_Click();
    // The dialog has not been accepted. The count of 2 below covers the question before pasting
    // and the one before closing.
    EXPECT_EQ(w->result(), 0);
    EXPECT_EQ(port.count("?"), 2);

    // Abandoning them lets the paste run.
    port.answerYes();
    w->btIncolla_Click();
    // The paste takes the stored layout of contract 1: pdr has an empty default here, not the
    // abandoned "YY".
    EXPECT_EQ(salvati(2), "1:pdr:1:|2:matricola:15:|3:extra:25:0000");
    // The supply pairs travel with the layout, so contract 2 now has the "W" pair too.
    EXPECT_EQ(scalar(mainDb(), "select group_concat(ente) from codifica_fornitura where appalto_id=2"), "W");
    EXPECT_TRUE(Fuzioni::TabellaAppalti[2].appalto_esiste_tracciato);
    // A completed paste uses up the copy and closes the open layout, both going back to 0.
    EXPECT_EQ(w->Id_Copia_Tracciato, 0);
    EXPECT_EQ(w->Appalto_in_Corso, 0);
    EXPECT_EQ(w->griglia_appalti->TextMatrix(w->griglia_appalti->FindRow("2", 0), 2), "Si");
}

// Contract 2 has no layout, so the copy is refused, no source is remembered and the button is off.
TEST_F(FrmTracciati, CopyNeedsAContractWithALayout)
{
    scegliAppalto(2);
    w->btCopia_Click();
    EXPECT_TRUE(port.saw("!", "Prego selezionare un appalto che possiede un tracciato"));
    EXPECT_EQ(w->Id_Copia_Tracciato, 0);
    EXPECT_FALSE(w->btCopia->isEnabled());
}

TEST_F(FrmTracciati, ExportWritesTheGridToAWorkbook)
{
    apri(1);
    QTemporaryDir dir;
    const QString percorso = dir.filePath("Tracciati.xlsx");
    port.answerFile(percorso);
    w->EsportaTracciati("xls");
    // The latest request on the port is the save dialog; its proposed name contains the contract's
    // client and supply.
    const ui::Request &r = port.requests.last();
    EXPECT_EQ(r.title, "Salvataggio Tracciati");
    EXPECT_TRUE(r.value.endsWith("Tracciati_ACQUE ACQUA.xlsx")) << r.value.toStdString();
    const auto righe = platform::spreadsheet::readSheet(percorso, 0);
    ASSERT_TRUE(righe);
    // The heading and three fields. Index 2 is therefore the second field, matricola.
    ASSERT_EQ(righe->size(), 4);
    EXPECT_EQ(righe->at(2).value(2), "matricola");
    EXPECT_EQ(righe->at(3).value(11), "0000"); // a code with leading zeros stays text

    // A cancelled dialog writes nothing.
    port.cancel();
    w->EsportaTracciati("csv");
    // Still one file, the workbook from the first export.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// The limit is the range of one byte. 300 is refused, leaving the old value 1 and no pending edit,
// while 2 is stored in the contract table in memory and marks the layout as changed.
TEST_F(FrmTracciati, ContractSettingsAcceptOnlyByteValues)
{
    apri(1);
    port.answerInput("300");
    w->btRigheIntestazione_Click();
    EXPECT_TRUE(port.saw("!", "da 0 a 255"));
    EXPECT_EQ(Fuzioni::TabellaAppalti[1].appalto_righe_di_intestazione, 1);
    EXPECT_FALSE(w->Vigile_Modifica);
    port.answerInput("2");
    w->btNumeroSegnalazioni_Click();
    EXPECT_EQ(Fuzioni::TabellaAppalti[1].numero_segnalazioni, 2);
    EXPECT_TRUE(w->Vigile_Modifica);
    // This button asks for no value: each click flips the setting between 0 and 1, and its colour
    // follows.
    w->btLocalitaInNomeFile_Click();
    EXPECT_EQ(Fuzioni::TabellaAppalti[1].localita_in_nome_file, 1);
    EXPECT_EQ(aspetto_editori::ColoreBottone(w->btLocalitaInNomeFile), QColor(156, 213, 250));
    w->btLocalitaInNomeFile_Click();
    EXPECT_EQ(Fuzioni::TabellaAppalti[1].localita_in_nome_file, 0);
}

// Translations that could not be read are said when the layout opens: the code window would show an
// empty table, and saving it would delete the contract's rows.
TEST_F(FrmTracciati, UnreadableTranslationsAreSaidWhenTheLayoutOpens)
{
    exec(mainDb(), "rename table codifica_fornitura to codifica_altrove");
    apri(1);
    // Renamed back before the check. A failed assertion inside apri would leave only apri, so this
    // line still runs and later tests find the table.
    exec(mainDb(), "rename table codifica_altrove to codifica_fornitura");
    EXPECT_TRUE(port.saw("#", "Le codifiche forniture e accessibilità dell'appalto non sono state lette"))
        << port.dump().toStdString();
}

TEST_F(FrmTracciati, CodePairWindowOpensForTheOpenContract)
{
    apri(1);
    QString tabella;
    qint32 appalto = -1;
    // The port runs this handler in place of the modal window. What it sees is copied into locals,
    // so the checks below do not need the window any more.
    port.onModal("frm_Codifiche", [&](QObject *o) {
        auto *c = qobject_cast<frm_Codifiche *>(o);
        // A fatal assertion cannot be used here, because the handler returns a value; hence the
        // soft check followed by the if.
        EXPECT_NE(c, nullptr);
        if (c) {
            tabella = c->Tabella;
            appalto = c->Appalto_id;
        }
        // Pairs stored meanwhile light the button when the window closes.
        MySql::CodificaAccessibilita[0].ente = "1";
        return 1;
    });
    w->btCodificaAccessibilita_Click();
    EXPECT_EQ(tabella, "codifica_accessibilita");
    EXPECT_EQ(appalto, 1);
    EXPECT_EQ(aspetto_editori::ColoreBottone(w->btCodificaAccessibilita), QColor(156, 213, 250));
}

// A wrong code followed by a cancel must leave the layout alone. Today's code then deletes the
// layout and the supply pairs, clears the flag in memory and turns the list entry to "No".
TEST_F(FrmTracciati, DeleteNeedsTheCriticalCodeAndRemovesEverything)
{
    // The critical key is stored in encrypted form before any code is asked for or calculated.
    ASSERT_TRUE(
        main_prg::SalvaValoreInstallazione("sezioni", "chiave_critica", Fuzioni::CriptaDecripta("k", "CRIPTA")));
    scegliAppalto(1);
    port.answerInput("sbagliato").cancel();
    w->btEliminaTracciato_Click();
    EXPECT_FALSE(salvati(1).isEmpty());

    port.answerInput(Fuzioni::CodiceGiornaliero("CRITICA", QDate::currentDate()));
    w->btEliminaTracciato_Click();
    EXPECT_TRUE(port.saw("", "si è conclusa con successo")) << port.dump().toStdString();
    EXPECT_EQ(salvati(1), "");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from codifica_fornitura where appalto_id=1"), "0");
    EXPECT_FALSE(Fuzioni::TabellaAppalti[1].appalto_esiste_tracciato);
    EXPECT_EQ(w->griglia_appalti->TextMatrix(w->griglia_appalti->FindRow("1", 0), 2), "No");
}

// The contracts cannot be read again after a delete: the list keeps what it showed, never an empty
// one drawn from a half-read table.
TEST_F(FrmTracciati, UnaRiletturaFallitaLasciaLElencoMostrato)
{
    ASSERT_TRUE(
        main_prg::SalvaValoreInstallazione("sezioni", "chiave_critica", Fuzioni::CriptaDecripta("k", "CRIPTA")));
    // A contract out of the table's bounds, read first: every read of the contracts fails from here on.
    exec(mainDb(), "insert into ente (ente_id, ente_nome) values (3, 'AAA')");
    // Inserted after the fixture has loaded the contracts, so the list on screen is complete and
    // only the reading after the delete meets id 201, one past the highest listed id, 200.
    exec(mainDb(), "insert into appalto (appalto_id, appalto_ente_id, appalto_fornitura, appalto_tipo) values "
                   "(201, 3, 'A', 'M')");
    scegliAppalto(1);
    port.answerInput(Fuzioni::CodiceGiornaliero("CRITICA", QDate::currentDate()));
    w->btEliminaTracciato_Click();
    // The delete itself went through; only the reading after it failed.
    EXPECT_EQ(salvati(1), "");
    // The heading and the two contracts shown before, with contract 1 still among them.
    EXPECT_EQ(w->griglia_appalti->Rows(), 3) << port.dump().toStdString();
    EXPECT_GT(w->griglia_appalti->FindRow("1", 0), 0);
}

TEST_F(FrmTracciati, ASaveThatFailsMidwayKeepsTheStoredLayoutAndTheEdits)
{
    apri(1);
    const QString prima = salvati(1);
    // The edit is made on the third field, so that the first two are valid rows and only this one
    // fails.
    w->Griglia->setRow(3);
    port.answerInput("guasto");
    w->Griglia_Click(2, col("alias"));
    // The trigger rejects just the row whose alias is "guasto"; the other fields are accepted, so
    // the failure falls inside the save and not before it.
    exec(mainDb(), "create trigger guasto before insert on tracciato for each row begin if new.tracciato_alias = "
                   "'guasto' then signal sqlstate '45000' set message_text = 'guasto'; end if; end");
    port.answerYes();
    w->SalvaTracciato();
    // Dropped before the checks, so a failing check cannot leave it behind.
    exec(mainDb(), "drop trigger guasto");
    EXPECT_TRUE(port.saw("#", "Errore imprevisto nel salvataggio tracciato")) << port.dump().toStdString();
    // The stored layout is whole again, with the old alias and no missing or doubled fields, and
    // the key below is untouched too.
    EXPECT_EQ(salvati(1), prima);
    EXPECT_EQ(scalar(mainDb(), "select chiave_univoca_chiave from chiave_univoca where chiave_univoca_appalto_id=1"),
              "2,1");
    // The contract stays open with its edit still pending, so the user can correct it or save
    // again without retyping.
    EXPECT_EQ(w->Appalto_in_Corso, 1);
    EXPECT_TRUE(w->Vigile_Modifica);
    EXPECT_EQ(w->Griglia->TextMatrix(3, col("alias")), "guasto");
}
