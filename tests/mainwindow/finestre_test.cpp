// The windows around the main window: grid customisation, choice of the target, a reader's loads,
// taking back self-reading shipments; and the readings grid's selection and cell access.

#include "mainwindow/Finestre.h"
#include "mainwindow/frm_Personalizza_Griglia_Letture.h"
#include "mainwindow/frm_RimettiLetAutoletture.h"
#include "mainwindow/frm_Scelta_Range_Lav_File_Car.h"
#include "mainwindow/frm_Stato_Carichi_Letturista.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Griglia_Colonne.h"
#include "mainwindow/grid/Schemi_Griglia.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "platform/WriteProbe.h"
#include "platform/gui/FlexGrid.h"
#include "shared/frm_Griglia_Excel.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Schemi.h"
#include "support/LettureDiProva.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"
#include "support/TriggerDiProva.h"
#include "support/WindowDriver.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the windows through their own handlers against a test database and checks the outcome in
// three places: the stored rows, the main_prg globals and the boxes recorded by port. The work
// orders are created once and shared by the tests, while the globals are set again before each
// test. Rows of custom_schema are not reset here, so a test about layouts empties and refills that
// table itself. Answers and modal handlers have to be queued on port before the handler that asks.
// To test a failure, a test refuses one settings write or one numbered SQL statement, then checks
// that memory, settings and table still agree or that a box tells the difference.
class FinestreTest : public zt::ProgramDbTest {
protected:
    // Static because gtest builds a new fixture object for each test: an ordinary member would be
    // false again every time, and work orders 4 and 5 would be created twice.
    static inline bool creata = false;
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        if (!creata) {
            zt::LavorazioneDiProva l;
            l.progressivo = 4;
            l.letture = 200;
            l.carichi = 2;
            QString errore;
            // A failed ASSERT returns from SetUp here, before creata is set, so the next test
            // tries the creation again instead of running on missing work orders.
            ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), l, nullptr, &errore)) << errore.toStdString();
            // The same description serves twice, so work order 5 also gets 200 readings and 2
            // loads. The test on a reader's loads relies on finding both work orders.
            l.progressivo = 5;
            ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), l, nullptr, &errore)) << errore.toStdString();
            creata = true;
        }
        // These globals outlive a test, and several tests leave another layout in SchemaId.
        // SchemaOrdine and CampiSchema are not reset here: a test that expects them unchanged must
        // set them first, as schemiAeB does.
        main_prg::id_macchina = "1";
        main_prg::SchemaId = "0";
        main_prg::LavorazioneCorrente = "4";
        main_prg::TabellaLetture = "letture";
    }
    void TearDown() override
    {
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    // Layouts A and B, A in use, and the layouts window open with B selected.
    void schemiAeB(frm_Personalizza_Griglia_Letture &f)
    {
        exec(mainDb(), "delete from custom_schema");
        exec(mainDb(), "insert into custom_schema (id, sede_id, operatore_id, nome, lista_campi, lista_larghezze, "
                       "ordine) values (71, 1, 1, 'A', 'utente', '1000', 1), (72, 1, 1, 'B', 'stato', '1000', 2)");
        // The globals get the values that having chosen A would leave. Since B differs in id,
        // position and column, a choice that is only half undone shows up in at least one of the
        // three.
        main_prg::SchemaId = "71";
        main_prg::SchemaOrdine = "1";
        main_prg::CampiSchema = "utente";
        // Drops what was recorded so far, so that a later port.count("#") of 1 counts only the
        // boxes of the step under test.
        port.requests.clear();
        f.Carica({"utente", "stato"});
        // Rows follow ordine, so row 0 is A and row 1 is B. A test about A has to select row 0
        // again.
        f.lstSchemi->setCurrentRow(1);
    }
};

TEST_F(FinestreTest, PersonalizzaGrigliaCreaFinoANoveSchemi)
{
    exec(mainDb(), "delete from custom_schema");
    frm_Personalizza_Griglia_Letture f;
    // The available columns are listed in the order given here, and the item numbers used below
    // depend on it: 3 is indirizzo and 4 is civico.
    f.Carica({"sequenza", "stato", "utente", "indirizzo", "civico"});
    EXPECT_EQ(f.lstCampiDisponibili->count(), 5);
    // The first schema: two columns, their widths in pixels.
    f.btNuovo_Click();
    f.tNome->setText("Indirizzi");
    f.lstCampiDisponibili->item(3)->setSelected(true);
    f.lstCampiDisponibili->item(4)->setSelected(true);
    f.btAggiungi_Click();
    ASSERT_EQ(f.grigliaCampi->rowCount(), 2);
    // Shown at its size, and narrowed, every column of the grid shows its whole title.
    f.show();
    for (const int larghezza : {f.width(), 900}) {
        f.resize(larghezza, f.height());
        // The new size reaches the header through queued events. Without processing them the loop
        // would measure the sections as they were before the resize.
        QCoreApplication::processEvents();
        for (int c = 0; c < f.grigliaCampi->columnCount(); ++c) {
            const QString titolo = f.grigliaCampi->horizontalHeaderItem(c)->text();
            const QHeaderView *h = f.grigliaCampi->horizontalHeader();
            const int da = h->sectionViewportPosition(c);
            // The right edge of the section is cut at the edge of the viewport, so only what the
            // user can see counts. A section from 500 to 800 in a viewport 700 wide has 200 pixels
            // visible; one starting beyond the edge gives a negative number and fails.
            const int visibile = qMin(da + h->sectionSize(c), h->viewport()->width()) - da;
            EXPECT_GT(visibile, h->fontMetrics().horizontalAdvance(titolo))
                << titolo.toStdString() << " at " << larghezza;
        }
    }
    zt::screenshot(&f, "frm_Personalizza_Griglia_Letture");
    f.hide();
    // Row 0 is still indirizzo at this point. Its width is changed before the rows are swapped, so
    // the check on the stored widths also proves that a width moves together with its column.
    f.grigliaCampi->item(0, 2)->setText("200");
    f.grigliaCampi->setCurrentCell(1, 0);
    f.btSu_Click();
    EXPECT_EQ(f.grigliaCampi->item(0, 0)->text(), "civico");
    f.btSalva_Click();
    // Widths are stored at 15 units per pixel: the 200 typed for indirizzo becomes 3000. The width
    // of civico was not edited, so it is the default rounded down to a multiple of 15, as 1000
    // would become 990. No where clause is needed because the table was emptied and holds one row.
    EXPECT_EQ(
        scalar(mainDb(), "select concat(nome, '|', lista_campi, '|', lista_larghezze, '|', ordine) from custom_schema"),
        "Indirizzi|civico,indirizzo|" + QString::number(griglia::Larghezza(6) / 15 * 15) + ",3000|1");
    // Up to nine; the tenth is refused with the window's message.
    for (int i = 2; i <= 9; ++i) {
        f.btNuovo_Click();
        f.tNome->setText("Griglia " + QString::number(i));
        // Clears any selection left from the round before, so that each of these layouts gets just
        // the first available column.
        f.lstCampiDisponibili->clearSelection();
        f.lstCampiDisponibili->item(0)->setSelected(true);
        f.btAggiungi_Click();
        f.btSalva_Click();
    }
    EXPECT_EQ(scalar(mainDb(), "select count(*) from custom_schema"), "9");
    // With nine rows, a highest position of 9 shows that each save took the next position after
    // the last.
    EXPECT_EQ(scalar(mainDb(), "select max(ordine) from custom_schema"), "9");
    f.btNuovo_Click();
    f.tNome->setText("Decima");
    f.lstCampiDisponibili->item(0)->setSelected(true);
    f.btAggiungi_Click();
    f.btSalva_Click();
    // The limit is applied on saving: the tenth layout can be started, named and filled, and only
    // btSalva_Click refuses it. The count below confirms that nothing was stored before the
    // refusal.
    EXPECT_TRUE(port.saw("!", "Impossibile salvare più di 9 griglie personalizzate per operatore"));
    EXPECT_EQ(scalar(mainDb(), "select count(*) from custom_schema"), "9");
    zt::screenshot(&f, "frm_Personalizza_Griglia_Letture");
    // Closing without a choice makes the first schema current.
    f.accept();
    // SchemaId was "0" until now, so this value can only come from the closing. Position 1 is
    // still the layout saved first, the one with civico moved above indirizzo.
    EXPECT_EQ(main_prg::SchemaId, scalar(mainDb(), "select id from custom_schema where ordine=1"));
    EXPECT_EQ(main_prg::SchemaOrdine, "1");
    EXPECT_EQ(main_prg::CampiSchema, "civico,indirizzo");
}

TEST_F(FinestreTest, PersonalizzaGrigliaSiChiudeAncheSenzaSchemi)
{
    exec(mainDb(), "delete from custom_schema");
    frm_Personalizza_Griglia_Letture f;
    f.Carica({"sequenza"});
    // A name alone is not enough: the save is refused for lack of columns, which leaves the table
    // empty for the closing below.
    f.tNome->setText("Senza campi");
    f.btSalva_Click();
    EXPECT_TRUE(port.saw("!", "Prego scegliere almeno un campo della griglia"));
    // With no layout stored there is no first one to fall back on, so closing has to leave
    // SchemaId at "0" and must not store the half-filled form.
    f.reject();
    EXPECT_EQ(main_prg::SchemaId, "0");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from custom_schema"), "0");
}

TEST_F(FinestreTest, EliminareUnoSchemaRinumeraGliAltri)
{
    exec(mainDb(), "delete from custom_schema");
    exec(mainDb(), "insert into custom_schema (id, sede_id, operatore_id, nome, lista_campi, lista_larghezze, ordine) "
                   "values (71, 1, 1, 'A', 'utente', '1000', 1), (72, 1, 1, 'B', 'stato', '1000', 2), "
                   "(73, 1, 1, 'C', 'civico', '1000', 3)");
    main_prg::SchemaId = "71";
    frm_Personalizza_Griglia_Letture f;
    f.Carica({"utente", "stato", "civico"});
    // The window opens on the layout in use, here 71 at position 1. The deletion below therefore
    // hits the layout in use without selecting it.
    EXPECT_EQ(f.lstSchemi->currentRow(), 0);
    port.answerYes();
    f.btElimina_Click();
    EXPECT_EQ(main_prg::SchemaId, "0");
    // B and C move from positions 2 and 3 to 1 and 2 and keep their ids, so anything that refers
    // to a layout by id still finds it.
    EXPECT_EQ(scalar(mainDb(), "select group_concat(concat(id, ':', ordine) order by ordine) from custom_schema"),
              "72:1,73:2");
    // Row 1 is C only if the list was filled again after the deletion; in the list as it was
    // before, row 1 was B. The position expected for C is the new one, 2, not the 3 it was
    // inserted with.
    f.lstSchemi->setCurrentRow(1);
    f.btScegli_Click();
    EXPECT_EQ(main_prg::SchemaId, "73");
    EXPECT_EQ(main_prg::SchemaOrdine, "2");
    EXPECT_EQ(main_prg::CampiSchema, "civico");
    f.accept();
}

// A layout whose columns cannot be read (gone behind the window, or the read failed) is not chosen:
// the one in use stays, and one box says so.
TEST_F(FinestreTest, UnoSchemaCheNonSiLeggeNonVieneScelto)
{
    // Each case breaks the reading of B with prima and repairs the table with dopo. A deleted row
    // needs no repair, because schemiAeB inserts both layouts again, so its dopo is a statement
    // without effect. Renaming the table makes the query itself fail, which calls for a different
    // box from a layout that is merely missing.
    const struct Caso {
        const char *nome, *prima, *dopo, *box;
    } casi[] = {
        {"sparito", "delete from custom_schema where id=72", "select 1", "La griglia B non è stata trovata"},
        {"lettura fallita", "rename table custom_schema to zt_schemi_via",
         "rename table zt_schemi_via to custom_schema", "Il database non ha eseguito"},
    };
    for (const Caso &c : casi) {
        frm_Personalizza_Griglia_Letture f;
        schemiAeB(f);
        exec(mainDb(), c.prima);
        f.btScegli_Click();
        // The repair runs before the checks and before reject, so a failed expectation cannot
        // leave the table under its other name for the tests that follow.
        exec(mainDb(), c.dopo);
        EXPECT_EQ(main_prg::SchemaId, "71") << c.nome;
        EXPECT_EQ(main_prg::SchemaOrdine, "1") << c.nome;
        EXPECT_EQ(main_prg::CampiSchema, "utente") << c.nome;
        EXPECT_TRUE(port.saw("#", c.box)) << c.nome << port.dump().toStdString();
        f.reject();
    }
}

// A layout chosen whose settings cannot be written is not chosen: the one in use stays, in memory and
// in the settings, and the failure is told once.
TEST_F(FinestreTest, UnoSchemaCheNonSiSalvaNonVieneScelto)
{
    // The settings start out naming A as well. Without known values there, the check at the end
    // could not tell an untouched setting from one that was never written.
    ASSERT_TRUE(main_prg::SalvaImpostazioni(main_prg::AppImpostazioni,
                                            {{"PARAMETRI", "schema_id", "71"}, {"PARAMETRI", "schema_ordine", "1"}}));
    frm_Personalizza_Griglia_Letture f;
    schemiAeB(f);
    {
        // The probe lives only inside this block, so the first write it sees, and makes fail,
        // belongs to the choice. Reading the settings back and closing the window happen after it
        // is gone.
        platform::writeprobe::Watch probe;
        probe.failAt(1);
        f.btScegli_Click();
        // Proves that the refused write was that of the settings. Without this, the test could
        // pass because some other write had failed first.
        EXPECT_EQ(probe.failed().writer, "SettingsStore");
    }
    EXPECT_EQ(main_prg::SchemaId, "71");
    EXPECT_EQ(main_prg::SchemaOrdine, "1");
    EXPECT_EQ(main_prg::CampiSchema, "utente");
    // Both settings are read back, because a choice stopped between the two could leave the id of
    // one layout with the position of the other.
    for (const auto &[chiave, valore] : {std::pair{"schema_id", "71"}, std::pair{"schema_ordine", "1"}})
        EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, ""), valore) << chiave;
    EXPECT_TRUE(port.saw("#", "Errore scrittura ini")) << port.dump().toStdString();
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
    f.reject();
}

// The layout in use deleted while the settings cannot be written: the deletion stands and one box
// says so with the setting that still names it.
TEST_F(FinestreTest, UnoSchemaEliminatoConLeImpostazioniNonScritteEDetto)
{
    ASSERT_TRUE(main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "schema_id", "71"));
    frm_Personalizza_Griglia_Letture f;
    schemiAeB(f);
    // schemiAeB leaves B selected, while this test needs the layout in use deleted, since that is
    // the case in which the setting has to change too.
    f.lstSchemi->setCurrentRow(0);
    port.answerYes();
    {
        platform::writeprobe::Watch probe;
        probe.failAt(1);
        f.btElimina_Click();
        EXPECT_EQ(probe.failed().writer, "SettingsStore");
    }
    EXPECT_EQ(scalar(mainDb(), "select group_concat(id) from custom_schema"), "72");
    // Memory and settings differ on purpose here: the program goes on with no layout in use, while
    // the stored setting still says 71. That difference is what the box has to tell.
    EXPECT_EQ(main_prg::SchemaId, "0");
    EXPECT_TRUE(port.saw("#", "La griglia è stata eliminata, ma le impostazioni la indicano ancora"))
        << port.dump().toStdString();
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
    f.reject();
}

// A layout the server refuses to delete is told, and the list shows the layouts as stored.
TEST_F(FinestreTest, EliminazioneRifiutataDiUnoSchemaEDetta)
{
    exec(mainDb(), "delete from custom_schema");
    exec(mainDb(), "insert into custom_schema (id, sede_id, operatore_id, nome, lista_campi, lista_larghezze, ordine) "
                   "values (71, 1, 1, 'A', 'utente', '1000', 1), (72, 1, 1, 'B', 'stato', '1000', 2)");
    // B is in use and A is the one deleted, so the refusal is tested without any change of the
    // layout in use.
    main_prg::SchemaId = "72";
    frm_Personalizza_Griglia_Letture f;
    f.Carica({"utente", "stato"});
    f.lstSchemi->setCurrentRow(0);
    port.answerYes();
    {
        // The trigger refuses deletes on custom_schema for as long as t exists. The block ends its
        // life right after the click, since the other tests begin by emptying this same table.
        zt::TriggerDiProva t(mainDb(), "zt_rifiuta_schema", zt::TriggerDiProva::Rifiuta("delete", "custom_schema"));
        f.btElimina_Click();
    }
    EXPECT_TRUE(port.saw("#", "Eliminazione della griglia A non riuscita")) << port.dump().toStdString();
    // The count comes from the list on screen and the next one from the table. Both must be 2, so
    // A may not vanish from the window while it is still stored.
    EXPECT_EQ(f.lstSchemi->count(), 2);
    EXPECT_EQ(scalar(mainDb(), "select count(*) from custom_schema"), "2");
    f.reject();
}

// Each statement of a deletion refused in turn: the layout and the positions after it stay as they
// were, never the layout gone with a gap in the numbers.
TEST_F(FinestreTest, EliminazioneERinumerazioneDiUnoSchemaInsiemeONiente)
{
    const QString schemi = "insert into custom_schema (id, sede_id, operatore_id, nome, lista_campi, "
                           "lista_larghezze, ordine) values (71, 1, 1, 'A', 'utente', '1000', 1), (72, 1, 1, 'B', "
                           "'stato', '1000', 2), (73, 1, 1, 'C', 'civico', '1000', 3)";
    const QString posizioni = "select group_concat(concat(id, ':', ordine) order by ordine) from custom_schema";
    // Round k refuses the k-th statement of the deletion. The loop has no upper bound: it ends at
    // the first k greater than the number of statements the deletion runs, when nothing is left to
    // refuse.
    for (qint64 k = 1;; ++k) {
        SCOPED_TRACE(k);
        exec(mainDb(), "delete from custom_schema");
        exec(mainDb(), schemi);
        // With no layout in use, the deletion has no setting to change, and the rounds cover only
        // the table and the list.
        main_prg::SchemaId = "0";
        frm_Personalizza_Griglia_Letture f;
        f.Carica({"utente", "stato", "civico"});
        f.lstSchemi->setCurrentRow(0);
        port.clear();
        port.answerYes();
        qint64 rifiutata = 0;
        {
            // Only statements run while this observer exists are counted. It is created just
            // before the click and dies before reject and the checking query, so k keeps the same
            // meaning in every round.
            MySql::prova::Osservatore o;
            o.FallisciLa(k);
            f.btElimina_Click();
            rifiutata = o.Rifiutata().numero;
        }
        // Taken before the window is closed, because it stands for what the user sees right after
        // the click.
        const int mostrate = f.lstSchemi->count();
        f.reject();
        const QString dopo = scalar(mainDb(), posizioni);
        // A refused statement may still end in a completed deletion, when it comes after the rows
        // were changed for good, such as the one that fills the list again. The positions tell the
        // two outcomes apart: 72:1,73:2 when it was done, 71:1,72:2,73:3 when nothing was.
        if (rifiutata == 0 || dopo == "72:1,73:2") {
            // Done; a list that failed to show again is read once more, and nothing asks to repeat.
            EXPECT_EQ(dopo, "72:1,73:2");
            EXPECT_EQ(mostrate, 2);
            EXPECT_EQ(port.count("#") + port.count("!"), 0) << port.dump().toStdString();
            if (rifiutata == 0)
                break;
            // A deletion that succeeded despite a refusal does not end the loop, since later
            // statements have not been refused yet.
            continue;
        }
        EXPECT_EQ(dopo, "71:1,72:2,73:3");
        EXPECT_EQ(mostrate, 3);
        EXPECT_TRUE(port.saw("#", "Eliminazione della griglia A non riuscita")) << port.dump().toStdString();
    }
}

// The layout in use deleted, its workstation's setting then not written: the deletion stands, the
// failed step is told by its own box and nothing says the deletion failed.
TEST_F(FinestreTest, UnoSchemaInUsoEliminatoSenzaImpostazioneScrittaRestaEliminato)
{
    const QString schemi = "insert into custom_schema (id, sede_id, operatore_id, nome, lista_campi, "
                           "lista_larghezze, ordine) values (71, 1, 1, 'A', 'utente', '1000', 1), (72, 1, 1, 'B', "
                           "'stato', '1000', 2)";
    // Deletes the layout in use with statement k refused and returns the number of the first
    // statement that writes a setting, or 0 if there was none. It is called once to find that
    // number and once more to refuse it. Both runs start from the same rows, so the statements
    // keep their numbers.
    const auto elimina = [&](qint64 k) {
        exec(mainDb(), "delete from custom_schema");
        exec(mainDb(), schemi);
        main_prg::SchemaId = "71";
        frm_Personalizza_Griglia_Letture f;
        f.Carica({"utente", "stato"});
        f.lstSchemi->setCurrentRow(0);
        port.clear();
        port.answerYes();
        MySql::prova::Osservatore o;
        o.FallisciLa(k);
        f.btElimina_Click();
        qint64 impostazione = 0;
        for (const MySql::prova::Istruzione &i : o.Elenco())
            if (i.testo.contains("insert into regedit") && impostazione == 0)
                impostazione = i.numero;
        f.reject();
        return impostazione;
    };
    const QString app = main_prg::AppImpostazioni;
    const int utente = main_prg::IdUtilizzatore;
    // Settings now go to the database, which turns writing one into a numbered statement that the
    // observer can refuse. Both globals are put back after the two runs, because SetUp does not
    // restore them.
    main_prg::AppImpostazioni = main_prg::AppDatabase;
    main_prg::IdUtilizzatore = 1;
    const qint64 k = elimina(0);
    ASSERT_GT(k, 0) << "the setting of the layout in use is not written after the deletion";
    elimina(k);
    main_prg::AppImpostazioni = app;
    main_prg::IdUtilizzatore = utente;
    // Only the second run is visible here, since each run refills the table and clears port. A is
    // gone and B has moved to position 1 although the setting was refused.
    EXPECT_EQ(scalar(mainDb(), "select group_concat(concat(id, ':', ordine) order by ordine) from custom_schema"),
              "72:1");
    // The failed step tells itself; nothing says the deletion failed, nothing asks to repeat it.
    EXPECT_TRUE(port.saw("#", "impossibile salvare PARAMETRI/schema_id")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("#", "non riuscita")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("#", "Prego ripetere")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "con successo"));
}

// A new layout stored whose id could not be read back: the box says it is stored, and the form keeps
// it, so that Salva again changes it instead of storing a second one.
TEST_F(FinestreTest, UnoSchemaNuovoSenzaIdRilettoRestaNelModulo)
{
    exec(mainDb(), "delete from custom_schema");
    // Number of the statement that reads the new id back. A first save, left to succeed, finds it;
    // the same save is then repeated from an empty table with that statement refused.
    qint64 lettura = 0;
    {
        frm_Personalizza_Griglia_Letture f;
        f.Carica({"utente", "stato"});
        f.tNome->setText("Nuova");
        f.lstCampiDisponibili->item(0)->setSelected(true);
        f.btAggiungi_Click();
        // Created just before the save, as in the second run, so that the statements run by Carica
        // do not shift the number.
        MySql::prova::Osservatore o;
        f.btSalva_Click();
        for (const MySql::prova::Istruzione &i : o.Elenco())
            if (i.testo.contains("last_insert_id()"))
                lettura = i.numero;
        f.reject();
    }
    ASSERT_GT(lettura, 0);
    exec(mainDb(), "delete from custom_schema");
    main_prg::SchemaId = "0";
    frm_Personalizza_Griglia_Letture f;
    f.Carica({"utente", "stato"});
    f.tNome->setText("Nuova");
    f.lstCampiDisponibili->item(0)->setSelected(true);
    f.btAggiungi_Click();
    port.clear();
    {
        MySql::prova::Osservatore o;
        o.FallisciLa(lettura);
        f.btSalva_Click();
    }
    EXPECT_TRUE(port.saw("#", "La griglia Nuova è stata salvata")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "con successo"));
    EXPECT_EQ(scalar(mainDb(), "select count(*) from custom_schema where nome='Nuova'"), "1");
    EXPECT_EQ(f.tNome->text(), "Nuova");
    // The stored layout is also the selected row, so the form now stands for that row and no
    // longer for a new layout.
    EXPECT_EQ(f.lstSchemi->currentRow(), 0);
    // The observer is gone, so this save runs in full. It has to change the existing row: a form
    // that had lost its link to it would bring the count to 2.
    f.btSalva_Click();
    EXPECT_EQ(scalar(mainDb(), "select count(*) from custom_schema where nome='Nuova'"), "1");
    f.reject();
}

TEST_F(FinestreTest, SceltaDelTargetOffreSoloLeListeNonVuote)
{
    frm_Scelta_Range_Lav_File_Car f;
    f.Carica({{"4", "Giro A"}, {"5", "Giro B"}}, {}, {{"401", "GIRO 1"}});
    // Rows() includes the heading row: two work orders give 3, and a list without entries gives 1.
    EXPECT_EQ(f.Griglie[0]->Rows(), 3);
    EXPECT_EQ(f.Griglie[2]->TextMatrix(1, 1), "GIRO 1");
    EXPECT_FALSE(f.opzione[0]->isHidden());
    EXPECT_TRUE(f.opzione[1]->isHidden());
    EXPECT_EQ(f.opzione[0]->text(), "Range di Lavorazioni");
    zt::screenshot(&f, "frm_Scelta_Range_Lav_File_Car");
    f.btOk_Click();
    EXPECT_EQ(f.Scelta, 0); // nothing chosen
    f.opzione[2]->setChecked(true);
    f.btOk_Click();
    // Scelta is the index of the chosen option plus one, which leaves 0 free to mean no choice:
    // option 2 gives 3, option 0 gives 1.
    EXPECT_EQ(f.Scelta, 3);
    f.opzione[0]->setChecked(true);
    f.btAnnulla_Click();
    // Cancelling has to clear the 3 left by the OK before it, even with an option still checked;
    // otherwise the caller would act on a choice that was withdrawn.
    EXPECT_EQ(f.Scelta, 0);

    // From the main window's selections, by name through the seam.
    frm_main w;
    w.APRI_LISTA_LAVORAZIONI({}, {}, {});
    w.Griglia_Lav->selectAll();
    // The handler plays the user, so it must be registered before showModal. The lists it checks
    // were not passed by the test: the window made by name takes them from the rows selected in w.
    port.onModal("frm_Scelta_Range_Lav_File_Car", [](QObject *o) {
        auto *s = qobject_cast<frm_Scelta_Range_Lav_File_Car *>(o);
        EXPECT_EQ(s->Griglie[0]->Rows(), 3);
        EXPECT_EQ(s->Griglie[1]->Rows(), 1);
        s->opzione[0]->setChecked(true);
        s->btOk_Click();
        return 1;
    });
    std::unique_ptr<QObject> finestra(ui::makeWindow("frm_Scelta_Range_Lav_File_Car"));
    ASSERT_TRUE(finestra);
    ui::showModal(finestra.get());
    // makeWindow returns a plain QObject, so the result is read as a property by its name, without
    // the window's type.
    EXPECT_EQ(finestra->property("Scelta").toInt(), 1);
}

TEST_F(FinestreTest, SituazioneCarichiDiUnLetturistaEScorrimento)
{
    frm_main w;
    main_prg::LavorazioneCorrente = "4";
    w.APRI_CARICHI(true);
    ASSERT_EQ(w.Griglia_Carichi->Rows(), 3);
    w.Griglia_Carichi->setRow(1); // load 402, terminal 12
    frm_Stato_Carichi_Letturista f;
    // The fields are set before Form_Load, which fills the grid from them and can be called again
    // when a limit changes.
    f.terminale = "12";
    f.origine = 3;
    f.Form_Load();
    // Terminal 12 has one load in each of the two work orders, the newest work order first.
    ASSERT_EQ(f.Griglia->Rows(), 3);
    EXPECT_EQ(f.Griglia->TextMatrix(1, f.Griglia->ColIndex("lav")), "5");
    EXPECT_EQ(f.Griglia->TextMatrix(2, f.Griglia->ColIndex("id")), "402");
    const int ass = f.Griglia->TextMatrix(2, f.Griglia->ColIndex("ASS")).toInt();
    // Checked before the comparison below, which would also hold if both grids showed 0.
    EXPECT_GT(ass, 0);
    EXPECT_EQ(QString::number(ass), w.Griglia_Carichi->TextMatrix(1, w.Griglia_Carichi->ColIndex("ASS")));
    // A lower limit on the work orders leaves out the older ones.
    main_prg::Lavorazione_Limite_Inf_Per_Letturisti = "5";
    f.Form_Load();
    // Put back at once: the limit is a global that SetUp does not touch, and it would hide work
    // order 4 from later tests.
    main_prg::Lavorazione_Limite_Inf_Per_Letturisti = "0";
    EXPECT_EQ(f.Griglia->Rows(), 2);
    zt::screenshot(&f, "frm_Stato_Carichi_Letturista");
    // Stepping through the loads grid it was opened from.
    f.btPrecedente_Click();
    EXPECT_TRUE(port.saw("", "Inizio griglia"));
    f.btSuccessivo_Click();
    EXPECT_EQ(f.terminale, "11");
    EXPECT_EQ(w.Griglia_Carichi->Row(), 2);
    f.btSuccessivo_Click();
    EXPECT_TRUE(port.saw("", "Fine griglia"));
}

TEST_F(FinestreTest, LaGrigliaLettureDaLeRigheSelezionateNellOrdineDellaSelezione)
{
    frm_main w;
    w.APRI_LISTA_LAVORAZIONI({}, {}, {});
    w.Griglia_Lav->setRow(w.Griglia_Lav->FindRow("4", w.Griglia_Lav->ColIndex("lav")));
    w.Griglia_Lav_DblClick();
    mainwindow::GrigliaPaginata *g = w.Griglia;
    // The rows selected below must exist; otherwise the selection would come out shorter for a
    // reason unrelated to its order.
    ASSERT_GT(g->Rows(), 10);
    // Grid rows count the heading as row 0, while model rows start at the first reading, hence the
    // minus one: grid row 7 is model row 6. Select without Clear adds to the rows already
    // selected.
    const auto seleziona = [&](int riga) {
        g->selectionModel()->select(g->model()->index(riga - 1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    seleziona(7);
    seleziona(2);
    seleziona(5);
    EXPECT_EQ(g->SelectedRows(), 3);
    EXPECT_EQ(g->AllSelectedRows(), QList<int>({7, 2, 5}));
    // The index counts from 0 in the order of selection, so 1 is the second row picked, row 2.
    // With three rows selected, index 3 is past the end and gives -1.
    EXPECT_EQ(g->SelectedRow(1), 2);
    EXPECT_EQ(g->SelectedRow(3), -1);
    EXPECT_EQ(Fuzioni::GetValoreGriglia(g, 2, "sequenza"), g->TextMatrix(2, g->ColIndex("sequenza")));
    EXPECT_EQ(Fuzioni::GetValoreGriglia(g, 2, "nessuna"), "");
    // Row 0 returns the title of the column, and the column is found whatever the case of the
    // name. The next call asks for the row just past the last one, which raises the error box.
    EXPECT_EQ(Fuzioni::GetValoreGriglia(g, 0, "STATO"), "Stato");
    EXPECT_EQ(Fuzioni::GetValoreGriglia(g, g->Rows(), "stato"), "");
    EXPECT_TRUE(port.saw("#", "Errore Griglia"));
    g->setRow(3);
    EXPECT_EQ(g->Row(), 3);
    g->setTextMatrix(3, g->ColIndex("stato"), "RIS");
    EXPECT_EQ(g->TextMatrix(3, g->ColIndex("stato")), "RIS");
}

TEST_F(FinestreTest, RimettereGliInviiDiAutoletture)
{
    exec(siteDb(), "alter table letture add column if not exists numero_invio_autoletture tinyint(2) default 0");
    // Readings 1 to 10 form shipment 1, readings 11 to 15 shipment 2, and the rest are in none.
    // The grid therefore has a heading and two rows, with 10 and 5 readings.
    exec(siteDb(), "update letture set numero_invio_autoletture = if(sequenza <= 10, 1, if(sequenza <= 15, 2, 0)) "
                   "where progressivo=4");
    // Needed after each change to the columns of letture, both here and after the drop at the end,
    // so that a column list read earlier is not used for a table that has changed.
    griglia::DimenticaColonne();
    frm_RimettiLetAutoletture f;
    ASSERT_TRUE(f.Carica());
    ASSERT_EQ(f.Griglia->Rows(), 3);
    EXPECT_EQ(f.Griglia->TextMatrix(1, 1), "10");
    zt::screenshot(&f, "frm_RimettiLetAutoletture");
    f.Griglia->setRow(2);
    port.answerYes();
    f.btRimetti_Click();
    EXPECT_TRUE(port.saw("", "Rimesse da spedire 5 autoletture"));
    // The grid is filled again after the shipment is put back: shipment 2 disappears, and row 1 is
    // still shipment 1.
    EXPECT_EQ(f.Griglia->Rows(), 2);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where numero_invio_autoletture=2"), "0");
    // Put back meanwhile from another workstation: nothing left to put back is no "Rimesse da spedire 0".
    exec(siteDb(), "update letture set numero_invio_autoletture = 0 where numero_invio_autoletture = 1");
    port.clear();
    f.Griglia->setRow(1);
    port.answerYes();
    f.btRimetti_Click();
    EXPECT_TRUE(port.saw("!", "Nessuna autolettura degli invii 1 era da rimettere da spedire"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Rimesse da spedire")) << port.dump().toStdString();
    // The table is shared with the other tests, so the added column is removed again.
    exec(siteDb(), "alter table letture drop column numero_invio_autoletture");
    griglia::DimenticaColonne();
}

} // namespace

// The menus open these windows by name: each must be reachable in the program.
TEST_F(FinestreTest, LeFinestreApertePerNomeEsistono)
{
    for (const char *nome :
         {"frm_IN", "frm_Config_Appalti", "frm_Tracciati", "frm_OUT_Preferenze", "frm_Riordini_utenti_da_Excel",
          "frm_Codifiche", "frm_Settings", "frm_Personalizza_Griglia_Letture", "frm_Stato_Carichi_Letturista"}) {
        SCOPED_TRACE(nome);
        std::unique_ptr<QObject> finestra(ui::makeWindow(nome));
        ASSERT_NE(finestra, nullptr);
        // The name asked for must also be the object's own name, so that two entries cannot lead
        // to the same wrong window unnoticed.
        EXPECT_EQ(finestra->objectName(), nome);
    }
}

// The task bar tells the windows apart: each one carries a title of its own.
TEST_F(FinestreTest, OgniFinestraHaIlSuoTitolo)
{
    const struct {
        const char *nome, *titolo;
    } casi[] = {
        {"frm_AnalisiLetture", "Analisi Letture"},
        {"frm_Modifica_Localita", "Modifica località codificate"},
        {"frm_Ordinamento_Utenti", "ORDINAMENTO UTENTI"},
        {"frm_Ordinamento_Utenti_da_zonalibro", "ORDINAMENTO VIE E CIVICI DA ZONA LIBRO"},
        {"frmOrdinamentoManualeUtenti", "Ordinamento manuale utenti"},
        {"frm_UniformaAnagrafiche", "UNIFORMA ANAGRAFICHE"},
        {"frm_NormalizzaLocalita", "UNIFORMA LOCALITA'"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<QObject> finestra(ui::makeWindow(c.nome));
        ASSERT_NE(finestra, nullptr);
        auto *w = qobject_cast<QWidget *>(finestra.get());
        // The expected titles are UTF-8 bytes, and one of them has an accented letter, so they are
        // converted explicitly before the comparison.
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.titolo));
        w->show();
        zt::salvaSchermata(w, QString("titolo_") + c.nome);
    }
    frm_Griglia_Excel visore;
    EXPECT_EQ(visore.windowTitle(), "Visualizzazione griglia");
    visore.show();
    zt::salvaSchermata(&visore, "titolo_frm_Griglia_Excel");
}

TEST_F(FinestreTest, UnaFinestraCheQuestaVersioneNonHaLoDice)
{
    // An unknown name has to end in a false result and a box, so that a menu entry without a
    // window behind it tells the user instead of doing nothing.
    EXPECT_FALSE(finestre::MostraModale("frm_Finestra_Che_Non_Esiste"));
    EXPECT_TRUE(port.saw("!", "non è disponibile in questa versione"));
}
