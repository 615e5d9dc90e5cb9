/*
 * Checks the loads that copy branches, workstations, clients, localities and meter places into
 * global tables, and the look-ups that read them. A load clears its table before it fills it, so
 * rows deleted from the database do not survive in memory. Branches, workstations and clients sit
 * at the index of their own id, and an id beyond the table stops the load with an error. For the
 * places, "no rows" and "could not be read" are kept apart, because imports and exports must go on
 * in the first case and refuse in the second. MySql::prova::Osservatore makes a chosen query fail
 * for as long as it is in scope.
 */
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/Caricamenti.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Globali.h"
#include "support/LogCatturato.h"
#include "support/PassiAvanzamento.h"
#include "support/ProgramDb.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Fuzioni;

class Tabelle : public zt::ProgramDbTest {
protected:
    // The rows go, but the two columns added to `locazioni` stay for the following tests. DirIN
    // points inside the temporary folder because loading the clients creates folders on disk.
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        for (const char *t : {"sede", "computer", "ente", "appalto"})
            exec(mainDb(), QString("delete from %1").arg(t));
        exec(siteDb(), "delete from localita");
        exec(siteDb(), "alter table locazioni add column if not exists ente_id smallint(5) unsigned default 0, "
                       "add column if not exists sottende varchar(1) null");
        exec(siteDb(), "delete from locazioni");
        main_prg::DirIN = cartelle.path() + "/IN/";
    }
    // One for each test, removed with its content when the fixture is destroyed.
    QTemporaryDir cartelle;
};

TEST_F(Tabelle, BranchesAreResetWholeOnEveryLoad)
{
    zt::LogCatturato log;
    // False here means that no branch was found: the log shows the start of the load and no error.
    EXPECT_FALSE(CaricaSedi()); // no row
    EXPECT_EQ(log.righe(), QStringList{"Caricamento SEDI"});
    // An unused entry still carries its own index as id, with empty texts.
    EXPECT_EQ(TabellaSedi[3].sede_id, 3);

    exec(mainDb(), "insert into sede values (1, 'Centrale', 'CEN', 1, 'db_c', 'dsn_c'), (3, 'Nord', 'N', 0, 'db_n', "
                   "'dsn_n')");
    ASSERT_TRUE(CaricaSedi());
    EXPECT_EQ(TabellaSedi[3].sede_nome, "Nord");
    EXPECT_FALSE(TabellaSedi[3].sede_attiva);
    EXPECT_EQ(TabellaSedi[1].sede_DSN, "dsn_c");
    EXPECT_TRUE(TabellaSedi[1].sede_attiva);

    // A deleted branch leaves nothing behind.
    exec(mainDb(), "delete from sede where sede_id=3");
    ASSERT_TRUE(CaricaSedi());
    EXPECT_EQ(TabellaSedi[3].sede_nome, "");
    EXPECT_EQ(TabellaSedi[3].sede_db, "");
    EXPECT_EQ(TabellaSedi[3].sede_id, 3);

    // Branch 21 lies beyond the table, so the load must stop with an error and not write outside
    // it.
    exec(mainDb(), "insert into sede values (21, 'Troppe', '', 1, '', '')");
    log.svuota();
    EXPECT_FALSE(CaricaSedi());
    EXPECT_TRUE(log.contiene("### Errore nel caricare le sedi [ Indice non incluso nell'intervallo ]"));
}

TEST_F(Tabelle, WorkstationsOfTheBranch)
{
    // Workstation 2 belongs to branch 2, so entry 2 stays empty and entry 4 is not moved up.
    exec(mainDb(), "insert into computer values (1, 1, 'Postazione 1', 5, 1), (2, 2, 'Altrove', 0, 1), "
                   "(4, 1, 'Postazione 4', 0, 0)");
    main_prg::Sede_id = "1";
    ASSERT_TRUE(CaricaComputer());
    EXPECT_EQ(TabellaComputer[1].computer_descrizione, "Postazione 1");
    EXPECT_EQ(TabellaComputer[1].computer_versione_software, 5);
    EXPECT_EQ(TabellaComputer[2].computer_descrizione, ""); // another branch
    EXPECT_FALSE(TabellaComputer[4].computer_attivo);

    zt::LogCatturato log;
    exec(mainDb(), "alter table computer modify computer_versione_software smallint(6) null");
    exec(mainDb(), "update computer set computer_versione_software=null where computer_id=4");
    EXPECT_FALSE(CaricaComputer());
    EXPECT_TRUE(log.contiene("### Errore nel caricare i computer [ Tipo non corrispondente ]"));
    // The null is removed first, so that the next failure can come only from the branch id.
    exec(mainDb(), "update computer set computer_versione_software=0 where computer_id=4");
    // The branch goes into the query as a number, so a text that adds a condition is refused.
    main_prg::Sede_id = "1 or 1=1";
    EXPECT_FALSE(CaricaComputer());
    main_prg::Sede_id = "1";
}

TEST_F(Tabelle, ClientsResetEveryEntryCountTheRowsAndGetASafeFolder)
{
    // The ids are far apart, and 150 is the last one that fits. Two of the names would be a nested
    // path and the parent folder if they were used as they are.
    exec(mainDb(), "insert into ente values (1, 'ACQUE'), (60, 'GAS/NORD'), (150, '..')");
    zt::PassiAvanzamento passi;
    zt::LogCatturato log;
    ASSERT_TRUE(CaricaEnti(&passi));
    EXPECT_EQ(passi.visti, (QStringList{"1/3", "2/3", "3/3"}));
    // Entry 0 holds the number of rows and not the highest id.
    EXPECT_EQ(TabellaEnti[0].ente_id, 3);
    EXPECT_EQ(TabellaEnti[60].ente_nome, "GAS/NORD");
    EXPECT_TRUE(log.contiene("Caricamento ENTI"));
    EXPECT_TRUE(log.contiene("Caricamento OK"));
    EXPECT_TRUE(QDir(main_prg::DirIN + "ACQUE").exists());
    EXPECT_TRUE(QDir(main_prg::DirIN + "GAS_NORD").exists());
    EXPECT_TRUE(QDir(main_prg::DirIN + "__").exists());
    // The name ".." must not create or use anything beside IN.
    EXPECT_EQ(QDir(cartelle.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"IN"});

    // A client deleted above the first fifty is gone after the reload.
    exec(mainDb(), "delete from ente where ente_id=60");
    ASSERT_TRUE(CaricaEnti());
    EXPECT_EQ(TabellaEnti[60].ente_nome, "");
    EXPECT_EQ(TabellaEnti[60].ente_id, 60);
    EXPECT_EQ(TabellaEnti[0].ente_id, 2);

    // An id beyond the table stops the load; the count stays that of the last complete load.
    exec(mainDb(), "insert into ente values (151, 'OLTRE')");
    EXPECT_FALSE(CaricaEnti());
    EXPECT_TRUE(log.contiene("### Errore nel caricare gli enti [ Indice non incluso nell'intervallo ]"));
    // The count is written at the end of a load, so a load that stops halfway leaves it at 2. The
    // entries read before the error are filled in all the same.
    EXPECT_EQ(TabellaEnti[0].ente_id, 2);
    EXPECT_EQ(TabellaEnti[1].ente_nome, "ACQUE");
}

TEST_F(Tabelle, LocalitiesAndMeterPlaces)
{
    exec(siteDb(), "insert into localita (codice, localita, codice_ente) values ('01', 'Roma', 5), ('02', 'Rieti', "
                   "null)");
    ASSERT_TRUE(CaricaLocalita());
    EXPECT_EQ(TabellaLocalita[1].localita, "Roma");
    EXPECT_EQ(TabellaLocalita[1].codice_ente, "5");
    // A null client becomes the text "0".
    EXPECT_EQ(TabellaLocalita[2].codice_ente, "0");
    exec(siteDb(), "delete from localita");
    EXPECT_FALSE(CaricaLocalita());
    EXPECT_EQ(TabellaLocalita[1].localita, ""); // reset before the (empty) load

    exec(siteDb(),
         "insert into locazioni (id, codice, Descrizione, posizione, ente_id, sottende) values "
         "(10, 'C1', 'Cantina', 'N', 5, null), (11, 'C2', ' Cantina ', '*', 6, 'S'), "
         "(12, 'C3', 'Cortile', 'A', 5, ''), (13, 'C4', 'Cortile', '*', 5, ''), (14, 'C5', 'Box', 'A', 5, '')");
    ASSERT_TRUE(CaricaLocazioni());
    // Places sit in row order, not at their id: entry 2 is the place with id 11. The look-ups
    // below search by id.
    EXPECT_EQ(TabellaLocazioni[2].sottende, "S");
    EXPECT_EQ(GetDescrizioneLocazione(12), "Cortile");
    EXPECT_EQ(GetCodiceLocazione(14), "C5");
    EXPECT_EQ(GetCodiceLocazione(99), "");
    EXPECT_EQ(GetDescrizioneLocazione(0), "");

    // The look-up gets a work order and goes through it to the client, so these two entries lead
    // to clients 5 and 6.
    TabellaAppalti[3].ente_id = 5;
    TabellaAppalti[4].ente_id = 6;
    // Description and client must match, with outer blanks ignored on both sides and case
    // respected. A stored '*' fits any position, and a blank request fits any place. "Cortile"
    // with A finds 12, the exact one that comes first, and with B it falls to 13 through the '*'.
    // A position that is not blank is compared as it is, so "A " finds nothing, and neither does
    // work order 201, which is beyond the table.
    struct Caso {
        const char *descrizione;
        qint16 appalto;
        const char *posizione;
        qint16 id;
    } casi[] = {
        {"Cantina", 3, "N", 10},  {"Cantina", 3, "A", 0}, {"Cantina", 3, "", 10},  {"Cantina", 4, "N", 11},
        {" Cantina", 3, "N", 10}, {"cantina", 3, "N", 0}, {"Cortile", 3, "A", 12}, {"Cortile", 3, "B", 13},
        {"Box", 3, " ", 14},      {"Box", 3, "B", 0},     {"Box", 3, "A ", 0},     {"Box", 201, "A", 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.descrizione) + "/" + c.posizione);
        EXPECT_EQ(GetIdLocazione(c.descrizione, c.appalto, c.posizione), c.id);
    }

    zt::LogCatturato log;
    exec(siteDb(), "alter table locazioni modify ente_id int null");
    // 40000 is more than 32767, the largest signed 16-bit number, and the load reports it as an
    // overflow instead of storing a negative id.
    exec(siteDb(), "update locazioni set ente_id=40000 where id=14");
    EXPECT_FALSE(CaricaLocazioni());
    EXPECT_TRUE(port.saw("#", "Errore nel caricare le locazioni [ Overflow ]"));
    // SetUp does not change existing columns, so the type is put back here.
    exec(siteDb(), "alter table locazioni modify ente_id smallint(5) unsigned default 0");
}

// The locality and place tables an import or export translates through: an empty table is read; one
// whose read failed is read again when asked for, and counts as missing while it still fails.
TEST_F(Tabelle, LuoghiNonLettiSonoRiletti)
{
    exec(siteDb(), "insert into localita (codice, localita, codice_ente) values ('01', 'Roma', 5)");
    // The load returns false for lack of rows, yet the table counts as read: the two answers must
    // not be confused.
    EXPECT_FALSE(CaricaLocazioni()); // empty
    EXPECT_TRUE(LocazioniLette());
    {
        // The braces matter: the failure is over when the observer goes out of scope, so the
        // request below can succeed.
        MySql::prova::Osservatore o;
        o.FallisciLa(1);
        EXPECT_FALSE(CaricaLocalita());
    }
    EXPECT_FALSE(LocalitaLette());
    EXPECT_EQ(TabellaLocalita[1].localita, "");
    // Only asking for the places repeats the failed read; the check above just reports the state.
    EXPECT_TRUE(LuoghiCaricati());
    EXPECT_TRUE(LocalitaLette());
    EXPECT_EQ(TabellaLocalita[1].localita, "Roma");
    // Still unreadable: missing, and tried again at every request.
    {
        MySql::prova::Osservatore o;
        o.FallisciLa(1);
        // This failure marks the table as unread. Without it LuoghiCaricati would trust the rows
        // in memory and not notice the renamed table.
        EXPECT_FALSE(CaricaLocalita());
    }
    exec(siteDb(), "rename table localita to localita_via");
    EXPECT_FALSE(LuoghiCaricati());
    EXPECT_FALSE(LuoghiCaricati());
    exec(siteDb(), "rename table localita_via to localita");
    EXPECT_TRUE(LuoghiCaricati());
}

// An import or export asks for both place tables: either one whose read fails again when asked for
// leaves the places missing, and the run refuses.
TEST_F(Tabelle, OgniTabellaDeiLuoghiNonLettaLiFaMancare)
{
    exec(siteDb(), "insert into localita (codice, localita, codice_ente) values ('01', 'Roma', 5)");
    const struct {
        const char *tabella;
        std::function<bool()> carica;
    } casi[] = {{"localita", [] { return CaricaLocalita(); }}, {"locazioni", [] { return CaricaLocazioni(); }}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tabella);
        // Both tables must be read at the start, so that the table failed below is the only one to
        // be read again.
        ASSERT_TRUE(LuoghiCaricati());
        {
            MySql::prova::Osservatore o;
            o.FallisciLa(1);
            (void)c.carica();
        }
        // Asked again, the read fails once more.
        {
            MySql::prova::Osservatore o;
            // The other table is already read, so the first query here is the retry; the text of
            // the refused query confirms which table it was for.
            o.FallisciLa(1);
            EXPECT_FALSE(LuoghiCaricati());
            EXPECT_TRUE(o.Rifiutata().testo.contains(c.tabella)) << o.Rifiutata().testo.toStdString();
        }
        // The failure is not permanent: the next request reads the table and the places are
        // complete again.
        EXPECT_TRUE(LuoghiCaricati());
    }
}

TEST_F(Tabelle, CatalogueLookUpsByIdAndFamily)
{
    auto &cat = caricamenti::TabellaCataloghi;
    // Id 12 is used in two families, so the id alone does not identify an entry. "MARCA" in
    // capitals is a different family, and entry 13 is therefore not found as a brand.
    cat[1] = {12, "M12", "Marca dodici", 5, "marca"};
    cat[2] = {12, "C12", "Classe dodici", 5, "classe"};
    cat[14999] = {7, "D7", "Diametro sette", 5, "diametro"}; // the whole table is searched
    cat[3] = {13, "X", "Marca maiuscola", 5, "MARCA"};
    EXPECT_EQ(GetDescrizioneMarca("12"), "Marca dodici");
    // The entry holds 5 in its fourth field, yet asking with "3" finds it: the second argument
    // does not narrow the search.
    EXPECT_EQ(GetCodiceMarca("12", "3"), "M12");
    EXPECT_EQ(GetDescrizioneClasse("12"), "Classe dodici");
    EXPECT_EQ(GetCodiceDiametro("7"), "D7");
    // Blanks around the id are ignored, while an empty or non-numeric id gives an empty text.
    EXPECT_EQ(GetDescrizioneMarca(" 12 "), "Marca dodici");
    EXPECT_EQ(GetDescrizioneMarca("13"), "");
    EXPECT_EQ(GetDescrizioneMarca(""), "");
    EXPECT_EQ(GetDescrizioneMarca("abc"), "");
    EXPECT_EQ(GetCodiceDiametro("12"), "");
    // The catalogue is global and no SetUp empties it, so the four entries are cleared here.
    cat[1] = cat[2] = cat[3] = cat[14999] = {};
}
