// The configuration screen's four tables (edit, delete, new row) and the reset of the work tables.
#include "mainwindow/frm_Settings.h"
#include "mainwindow/settings/Configurazione_Griglie.h"
#include "platform/gui/FlexGrid.h"
#include "startup/MySql_Prova.h"
#include "support/SettingsDb.h"
#include "support/TriggerDiProva.h"

#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <functional>

using configurazione::Griglia;

class SettingsTabelle : public zt::SettingsDbTest {
protected:
    // The grid row of a record id; fails the test when the grid has none.
    int rigaDi(frm_Settings &w, Griglia g, const QString &id)
    {
        platform::FlexGrid *grid = w.griglia(g);
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 0) == id)
                return r;
        ADD_FAILURE() << "no row " << id.toStdString();
        return -1;
    }
    QString cella(frm_Settings &w, Griglia g, const QString &id, const QString &chiave)
    {
        platform::FlexGrid *grid = w.griglia(g);
        const int r = rigaDi(w, g, id);
        return r < 0 ? QString() : grid->TextMatrix(r, grid->ColIndex(chiave));
    }
    ui::Request primaDomanda()
    {
        for (const ui::Request &r : port.requests)
            if (r.kind == ui::Kind::Input)
                return r;
        ADD_FAILURE() << "no input asked";
        return {};
    }
    void doppioClic(frm_Settings &w, Griglia g, const QString &id, const QString &chiave)
    {
        platform::FlexGrid *grid = w.griglia(g);
        const int r = rigaDi(w, g, id);
        ASSERT_GE(r, 1);
        emit grid->cellDoubleClicked(r - 1, grid->ColIndex(chiave));
    }
};

TEST_F(SettingsTabelle, ADoubleClickEditsTheCellInItsTable)
{
    const struct {
        Griglia griglia;
        const char *id, *chiave, *valore, *query;
    } casi[] = {
        {Griglia::Sedi, "2", "sede_alias", "Sede d'Alba \\ Nord", "select sede_alias from sede where sede_id=2"},
        {Griglia::Sedi, "2", "sede_attiva", "1", "select sede_attiva from sede where sede_id=2"},
        {Griglia::Computer, "7", "computer_descrizione", "Cassa 'B'",
         "select computer_descrizione from computer "
         "where computer_id=7"},
        {Griglia::Computer, "7", "computer_sede_id", "1", "select computer_sede_id from computer where computer_id=7"},
        {Griglia::Enti, "3", "ente_nome", "GAS \"CO\"", "select ente_nome from ente where ente_id=3"},
        {Griglia::Appalti, "4", "appalto_ente_id", "3", "select appalto_ente_id from appalto where appalto_id=4"},
        {Griglia::Appalti, "9", "appalto_tipo", "E", "select appalto_tipo from appalto where appalto_id=9"},
    };
    frm_Settings w;
    apri(w);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.chiave);
        const QString prima = cella(w, c.griglia, c.id, c.chiave);
        port.clear();
        port.answerInput(c.valore).answerYes();
        doppioClic(w, c.griglia, c.id, c.chiave);
        EXPECT_EQ(scalar(mainDb(), c.query), c.valore);
        EXPECT_EQ(cella(w, c.griglia, c.id, c.chiave), c.valore) << "the grid is reloaded";
        const ui::Request domanda = primaDomanda();
        EXPECT_EQ(domanda.title, c.chiave) << "the column's key titles the question";
        EXPECT_EQ(domanda.text, "nuovo valore:");
        EXPECT_EQ(domanda.value, prima) << "the current value is the default";
        EXPECT_TRUE(port.saw("?", "Confermi la modifica?"));
    }
}

TEST_F(SettingsTabelle, ANumberColumnRefusesAValueThatIsNotANumber)
{
    const struct {
        Griglia griglia;
        const char *id, *chiave, *valore, *query, *prima;
    } casi[] = {
        {Griglia::Sedi, "1", "sede_attiva", "1 or 1=1", "select sede_attiva from sede where sede_id=1", "1"},
        {Griglia::Computer, "5", "computer_sede_id", "uno", "select computer_sede_id from computer where computer_id=5",
         "1"},
        {Griglia::Appalti, "4", "appalto_ente_id", "3; delete from ente",
         "select appalto_ente_id from appalto where appalto_id=4", "1"},
    };
    frm_Settings w;
    apri(w);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.chiave);
        port.clear();
        port.answerInput(c.valore); // no confirmation is asked
        doppioClic(w, c.griglia, c.id, c.chiave);
        EXPECT_TRUE(port.saw("!", "non è un numero")) << port.dump().toStdString();
        EXPECT_EQ(scalar(mainDb(), c.query), c.prima);
        EXPECT_FALSE(configurazione::ScriviCampo(c.griglia, c.id, c.chiave, c.valore));
        EXPECT_EQ(scalar(mainDb(), c.query), c.prima);
    }
    EXPECT_EQ(scalar(mainDb(), "select count(*) from ente"), "2");
    EXPECT_FALSE(configurazione::ScriviCampo(Griglia::Sedi, "1 or 1=1", "sede_nome", "x")) << "the row id too";
    EXPECT_FALSE(configurazione::ScriviCampo(Griglia::Sedi, "1", "sede_nome`=1, `sede_db", "x")) << "unknown column";
    EXPECT_EQ(scalar(mainDb(), "select sede_nome from sede where sede_id=1"), "Centro");
}

TEST_F(SettingsTabelle, CancelKeepsTheValueAndNoWritesNothing)
{
    frm_Settings w;
    apri(w);
    exec(mainDb(), "update ente set ente_nome = 'ALTRO' where ente_id = 3"); // the grid still shows GASCO
    port.cancel().answerNo();
    doppioClic(w, Griglia::Enti, "3", "ente_nome");
    EXPECT_EQ(scalar(mainDb(), "select ente_nome from ente where ente_id=3"), "ALTRO") << "No writes nothing";
    EXPECT_EQ(cella(w, Griglia::Enti, "3", "ente_nome"), "GASCO") << "and the grid is not reloaded";
    port.cancel().answerYes();
    doppioClic(w, Griglia::Enti, "3", "ente_nome");
    EXPECT_EQ(scalar(mainDb(), "select ente_nome from ente where ente_id=3"), "GASCO")
        << "a cancelled input writes back the value shown";
}

TEST_F(SettingsTabelle, ADoubleClickOnTheIdDeletesTheRowAfterAsking)
{
    const struct {
        Griglia griglia;
        const char *id, *titolo, *testo, *conta;
    } casi[] = {
        {Griglia::Sedi, "2", "Cancellazione sede", "relativo alla sede Nord?", "select count(*) from sede"},
        {Griglia::Computer, "7", "Cancellazione computer", "relativo al computer Magazzino?",
         "select count(*) from computer"},
        // The contract before its client: a contract without client leaves the contract table.
        {Griglia::Appalti, "9", "Cancellazione appalto", "relativo all'appalto 9?", "select count(*) from appalto"},
        {Griglia::Enti, "3", "Cancellazione ente", "relativo all'ente GASCO?", "select count(*) from ente"},
    };
    frm_Settings w;
    apri(w);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.titolo);
        const int prima = scalar(mainDb(), c.conta).toInt();
        port.clear();
        port.answerNo();
        doppioClic(w, c.griglia, c.id, configurazione::ChiaveId);
        EXPECT_TRUE(port.saw("?", c.testo)) << port.dump().toStdString();
        EXPECT_EQ(port.messages().first().title, c.titolo);
        EXPECT_EQ(scalar(mainDb(), c.conta).toInt(), prima);
        port.answerYes();
        doppioClic(w, c.griglia, c.id, configurazione::ChiaveId);
        EXPECT_EQ(scalar(mainDb(), c.conta).toInt(), prima - 1);
        EXPECT_EQ(w.griglia(c.griglia)->Rows(), prima) << "reloaded: header plus the rows left";
    }
}

TEST_F(SettingsTabelle, TheStarAddsTheNextIdWithPlaceholders)
{
    frm_Settings w;
    apri(w);
    w.btNewSede->click();
    EXPECT_EQ(scalar(mainDb(), "select concat_ws('|', sede_nome, sede_alias, sede_attiva, sede_db, sede_DSN) "
                               "from sede where sede_id=3"),
              "???|???|1|???|???");
    w.btNewComputer->click();
    EXPECT_EQ(scalar(mainDb(), "select concat_ws('|', computer_sede_id, computer_descrizione, "
                               "computer_versione_software, COMPUTER_ATTIVO) from computer where computer_id=8"),
              "1|???|0|1");
    w.btNewEnte->click();
    EXPECT_EQ(scalar(mainDb(), "select ente_nome from ente where ente_id=4"), "???");
    w.btNewAppalto->click();
    EXPECT_EQ(scalar(mainDb(), "select concat_ws('|', appalto_ente_id, appalto_fornitura, appalto_tipo) "
                               "from appalto where appalto_id=10"),
              "1|G|M")
        << "contracts count from the highest id, the first row";
    EXPECT_EQ(w.Griglia_sedi->TextMatrix(w.Griglia_sedi->Rows() - 1, 0), "3") << "reloaded";
    EXPECT_EQ(w.Griglia_appalti->TextMatrix(1, 0), "10");
    EXPECT_EQ(port.messages().size(), 0) << port.dump().toStdString();
}

// A read of the grid after a stored change fails: it is read again, and no box asks to repeat the change.
TEST_F(SettingsTabelle, AFailedReloadAfterAChangeSaysItIsStored)
{
    const struct {
        const char *nome;
        std::function<void(frm_Settings &)> premi;
        const char *scrittura, *annulla, *conta, *atteso;
    } casi[] = {
        {"edit",
         [this](frm_Settings &w) {
             port.answerInput("GAS NORD").answerYes();
             doppioClic(w, Griglia::Enti, "3", "ente_nome");
         },
         "update", "update ente set ente_nome='GASCO' where ente_id=3",
         "select count(*) from ente where ente_nome='GAS NORD'", "1"},
        {"delete",
         [this](frm_Settings &w) {
             port.answerYes();
             doppioClic(w, Griglia::Computer, "7", configurazione::ChiaveId);
         },
         "delete",
         "insert into computer (computer_id, computer_sede_id, computer_descrizione) values (7, 2, 'Magazzino')",
         "select count(*) from computer where computer_id=7", "0"},
        {"new", [](frm_Settings &w) { w.btNewEnte->click(); }, "insert", "delete from ente where ente_id=4",
         "select count(*) from ente where ente_id=4", "1"},
    };
    frm_Settings w;
    apri(w);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // The statement after the write: the first of the reload.
        qint64 ricarica = 0;
        {
            MySql::prova::Osservatore o;
            port.clear();
            c.premi(w);
            qint64 scritta = 0;
            for (const MySql::prova::Istruzione &i : o.Elenco()) {
                if (scritta == 0 && i.testo.startsWith(QLatin1String(c.scrittura)))
                    scritta = i.numero;
                else if (scritta > 0 && ricarica == 0 && !i.testo.contains(QLatin1String("last_insert_id")))
                    ricarica = i.numero;
            }
        }
        ASSERT_GT(ricarica, 1);
        exec(mainDb(), c.annulla);
        w.RefreshEnti();
        w.RefreshComputer();
        port.clear();
        {
            MySql::prova::Osservatore o;
            o.FallisciLa(ricarica);
            c.premi(w);
        }
        EXPECT_EQ(scalar(mainDb(), c.conta), c.atteso);
        // Read again at once, the grid shows the change and nothing asks to do it again.
        EXPECT_EQ(port.count("#") + port.count("!"), 0) << port.dump().toStdString();
        EXPECT_EQ(w.Griglia_computer->Rows(), scalar(mainDb(), "select count(*) from computer").toInt() + 1);
        EXPECT_EQ(w.Griglia_enti->Rows(), scalar(mainDb(), "select count(*) from ente").toInt() + 1);
        w.RefreshEnti();
        w.RefreshComputer();
    }
}

// A new row stored whose id could not be read back is said stored: the program does not use its id.
TEST_F(SettingsTabelle, ANewRowWhoseIdIsNotReadBackIsSaidStored)
{
    frm_Settings w;
    apri(w);
    qint64 lettura = 0;
    {
        MySql::prova::Osservatore o;
        w.btNewEnte->click();
        for (const MySql::prova::Istruzione &i : o.Elenco())
            if (i.testo.contains(QLatin1String("last_insert_id")))
                lettura = i.numero;
    }
    ASSERT_GT(lettura, 0);
    exec(mainDb(), "delete from ente where ente_id=4");
    w.RefreshEnti();
    port.clear();
    {
        MySql::prova::Osservatore o;
        o.FallisciLa(lettura);
        w.btNewEnte->click();
    }
    EXPECT_EQ(scalar(mainDb(), "select ente_nome from ente where ente_id=4"), "???");
    EXPECT_TRUE(port.saw("#", "Il record è stato aggiunto")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("#", "non è stato aggiunto"));
}

TEST_F(SettingsTabelle, TheStarOnEmptyGridsAndAtTheTablesLimit)
{
    exec(mainDb(), "delete from computer");
    exec(mainDb(), "delete from appalto");
    exec(mainDb(), "insert into sede (sede_id, sede_nome) values (20, 'Ultima')");
    frm_Settings w;
    apri(w);
    EXPECT_EQ(w.Griglia_computer->Rows(), 1) << "an empty table: the header row only";
    w.btNewComputer->click();
    EXPECT_EQ(scalar(mainDb(), "select count(*) from computer"), "0") << "an empty workstation grid adds nothing";
    w.btNewAppalto->click();
    EXPECT_EQ(scalar(mainDb(), "select appalto_id from appalto"), "1") << "an empty contract grid adds id 1";
    w.btNewSede->click();
    EXPECT_TRUE(port.saw("!", "l'id più alto gestito è 20")) << port.dump().toStdString();
    EXPECT_EQ(scalar(mainDb(), "select count(*) from sede where sede_id > 20"), "0")
        << "a branch the start-up could not load is never added";
}

// ---- Clear Sistema -----------------------------------------------------------------------------

class ClearSistema : public zt::SettingsDbTest {
protected:
    void SetUp() override
    {
        SettingsDbTest::SetUp();
        exec(mainDb(), "delete from lavorazione");
        exec(mainDb(), "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo, lavorazione_nome) "
                       "values (1, 1, 'Giro 1'), (1, 2, 'Giro 2')");
        for (const char *t : tabelleSede)
            exec(siteDb(), QString("delete from ") + t);
        exec(siteDb(), "insert into letture (id, extra) values (1, 'a'), (2, 'b')");
        exec(siteDb(), "insert into caricofile (caricofile_nome) values ('f1.txt')");
        exec(siteDb(), "insert into caricoterminali (caricoterminali_descrizione) values ('carico')");
        exec(siteDb(), "insert into foto (lavorazione_id, sequenza) values (1, 1)");
        exec(siteDb(), "insert into log_trasmissioni () values ()");
        exec(siteDb(), "insert into query_fallite (query) values ('select 1')");
    }
    int righe()
    {
        int n = scalar(mainDb(), "select count(*) from lavorazione").toInt();
        for (const char *t : tabelleSede)
            n += scalar(siteDb(), QString("select count(*) from ") + t).toInt();
        return n;
    }
    static constexpr const char *tabelleSede[] = {"letture", "caricofile",       "caricoterminali",
                                                  "foto",    "log_trasmissioni", "query_fallite"};
    static constexpr int tutte = 9;
};

TEST_F(ClearSistema, EmptiesTheWorkTablesAfterTheLockAndRunsTheStartUp)
{
    frm_Settings w;
    apri(w);
    port.clear();
    port.answerYes().answerInput(CodiceClean);
    w.btClearSistema_Click();
    EXPECT_EQ(righe(), 0);
    EXPECT_TRUE(port.saw("?", "Si intende procedere?"));
    EXPECT_TRUE(port.saw("Info", "Il sistema è stato resettato con successo"));
    EXPECT_TRUE(port.saw("Info", "Fatto"));
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    EXPECT_EQ(autostart, 1);
    EXPECT_EQ(scalar(mainDb(), "select count(*) from sede"), "2") << "the reference tables stay";
}

TEST_F(ClearSistema, NoOrARefusedLockChangesNothingAndSaysNothing)
{
    frm_Settings w;
    apri(w);
    for (bool lock : {false, true}) {
        SCOPED_TRACE(lock);
        port.clear();
        if (lock)
            port.answerYes().answerInput("sbagliato").cancel(); // asked again after the wrong code
        else
            port.answerNo();
        w.btClearSistema_Click();
        EXPECT_EQ(righe(), tutte);
        EXPECT_FALSE(port.saw("Info", "Fatto")) << "nothing was done";
        EXPECT_FALSE(port.saw("Info", "con successo"));
        EXPECT_EQ(autostart, 0);
    }
}

TEST_F(ClearSistema, AFailedDeleteIsReportedAndLeavesEveryTableAsItWas)
{
    exec(siteDb(), "rename table query_fallite to query_fallite_altrove");
    frm_Settings w;
    apri(w);
    port.clear();
    port.answerYes().answerInput(CodiceClean);
    w.btClearSistema_Click();
    exec(siteDb(), "rename table query_fallite_altrove to query_fallite");
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "Errore durante il CLEAN del sistema"));
    EXPECT_TRUE(port.saw("#", "query_fallite"));
    EXPECT_FALSE(port.saw("Info", "con successo")) << "a failure is never reported as success";
    EXPECT_EQ(righe(), tutte) << "the deletes before the failure are rolled back, on both databases";
    EXPECT_FALSE(port.saw("Info", "Fatto")) << "nothing was done";
    EXPECT_EQ(autostart, 1);
}

TEST_F(SettingsTabelle, TheMainWindowsProgressBarIsGoneOnceTheTablesAreShown)
{
    // The main window as the screen finds it: a top-level window with its status-bar bar and label.
    QWidget principale;
    principale.setObjectName("frm_main");
    auto *bar = new QProgressBar(&principale);
    bar->setObjectName("bar");
    auto *lBar = new QLabel(&principale);
    lBar->setObjectName("lBar");
    principale.show();
    frm_Settings w;
    apri(w);
    for (auto refresh : {&frm_Settings::RefreshEnti, &frm_Settings::RefreshAppalti}) {
        bar->show();
        (w.*refresh)();
        EXPECT_FALSE(bar->isVisible());
        EXPECT_FALSE(lBar->isVisible());
    }
}

// A delete the server refuses: the row stays, and the operator is told why.
TEST_F(SettingsTabelle, ACancellationTheServerRefusesIsTold)
{
    frm_Settings w;
    apri(w);
    const QString prima = scalar(mainDb(), "select count(*) from sede");
    {
        zt::TriggerDiProva t(mainDb(), "zt_rifiuta", zt::TriggerDiProva::Rifiuta("delete", "sede"));
        port.answerYes();
        doppioClic(w, Griglia::Sedi, "2", configurazione::ChiaveId);
    }
    EXPECT_TRUE(port.saw("#", "Errore nella cancellazione di Nord [ ")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "rifiutato dalla prova"));
    EXPECT_EQ(scalar(mainDb(), "select count(*) from sede"), prima);
}
