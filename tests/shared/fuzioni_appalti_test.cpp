/*
 * Checks how contracts are loaded from the database into the global TabellaAppalti and how entries
 * and clients are then looked up. Each test starts from a fresh appalto table, adds rows or
 * columns, calls CaricaAppalti and reads the entry whose index is the contract id. The lookups
 * work on what the last load left in memory, so they need a load first and do not notice later
 * changes to the tables. A failed load returns false and shows a "#" message that names the phase
 * and the reason.
 */
#include "shared/tables/Fuzioni_Appalti.h"
#include "support/LogCatturato.h"
#include "support/PassiAvanzamento.h"
#include "support/ProgramDb.h"

#include <gtest/gtest.h>

using namespace Fuzioni;

// Entry n of TabellaAppalti belongs to contract n, and the valid ids run from 0 to 200.
class Appalti : public zt::ProgramDbTest {
protected:
    static void SetUpTestSuite()
    {
        // This static method hides the one of the base class, so the base must be called by hand,
        // and first, because it provides the connection used below.
        ProgramDbTest::SetUpTestSuite();
        // Each test starts from the base schema's contract table.
        ASSERT_TRUE(zt::runSqlScript(dbs()->main, "create table appalto_base like appalto"));
    }
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // Deleting the rows would not be enough: some tests add or modify columns, and these would
        // stay for the next test. "create table like" copies the structure without rows.
        exec(mainDb(), "drop table if exists appalto");
        exec(mainDb(), "create table appalto like appalto_base");
        exec(mainDb(), "delete from ente");
        exec(mainDb(), "delete from fornitura");
        exec(mainDb(), "insert into ente values (1, 'Acque Nord'), (2, 'GASCO')");
        exec(mainDb(), "insert into fornitura values ('A', 'M', 'ACQUA'), ('G', 'M', 'GAS')");
        // The array is global and keeps the entries of the previous test unless they are reset.
        for (auto &a : TabellaAppalti)
            a = RecordAppalto{};
    }
    // The columns that the upgrade ladder adds, for the tests that want a current schema.
    void aggiornaSchema()
    {
        // gestione_data_limite is a plain int here, so the column can store 70000, a value that
        // the loaded field does not accept.
        exec(mainDb(),
             "alter table appalto add column struttura_file_in tinyint(1) default 1, "
             "add column record_utente varchar(10) default '', add column dividi_indcivbar tinyint(1) default 0, "
             "add column crea_letmin_letmax tinyint(1) default 0, add column localita_codificata tinyint(1) "
             "default 0, add column recupera_coordinate_gps tinyint(1) default 0, add column "
             "abilita_triorarie_energia tinyint(1) default 0, add column perc_letmin int(10) default 0, "
             "add column gestione_data_limite int default 0, add column legge_117 tinyint(1) default 0, "
             "add column tipo_di_appalto varchar(3) default 'LET', add column gestisci_girocontatore "
             "tinyint(1) default 0, add column legge_218 tinyint(2) default 0, add column flag_defalchi "
             "tinyint(1) unsigned default 0, add column legge_609 tinyint(3) default 0");
    }
    // A contract of client 1 for water, with the given extra columns.
    void appalto(int id, int ente, const QString &fornitura, const QString &colonne = {}, const QString &valori = {})
    {
        // colonne and valori are pasted in as they are, so both must start with a comma and list
        // the same number of items. The type is fixed to 'M', which together with the supply code
        // matches the rows of fornitura.
        exec(mainDb(), "insert into appalto (appalto_id, appalto_ente_id, appalto_fornitura, appalto_tipo" + colonne +
                           ") values (" + QString::number(id) + ", " + QString::number(ente) + ", '" + fornitura +
                           "', 'M'" + valori + ")");
    }
};

TEST_F(Appalti, AnEmptyTableLoadsAndEveryEntryIsFree)
{
    // Old values are planted in an entry without a contract to show that a load resets the whole
    // array, not just the entries it fills.
    TabellaAppalti[7].ente_nome = "VECCHIO";
    TabellaAppalti[7].legge_609 = true;
    ASSERT_TRUE(CaricaAppalti());
    for (int i = 1; i <= 200; ++i) {
        EXPECT_EQ(TabellaAppalti[size_t(i)].ente_nome, "");
        // A free entry carries its own index as ente_id, so a nonzero id does not mean that it is
        // in use. The empty ente_nome does.
        EXPECT_EQ(TabellaAppalti[size_t(i)].ente_id, i);
    }
    EXPECT_FALSE(TabellaAppalti[7].legge_609);
    EXPECT_EQ(port.count("#"), 0);
}

TEST_F(Appalti, ABaseSchemaLoadsWithoutTheLaterColumns)
{
    appalto(3, 1, "A",
            ", appalto_pattern, appalto_separatore, appalto_righe_di_intestazione, file_tipo, flag_decimali, "
            "flag_correttore, max_invio_record_per_file, appalto_recupera_civico",
            ", '*.CSV', ';', 2, null, 1, 2, 70000, 2");
    appalto(5, 2, "G");
    // The base schema has no legge_218 column, so a load that merely skipped it would leave this
    // true.
    TabellaAppalti[3].legge_218 = true;
    zt::PassiAvanzamento passi;
    ASSERT_TRUE(CaricaAppalti(&passi));
    EXPECT_EQ(passi.visti, (QStringList{"1/2", "2/2"}));
    const RecordAppalto &a = TabellaAppalti[3];
    EXPECT_EQ(a.ente_nome, "Acque Nord");
    EXPECT_EQ(a.ente_id, 1);
    EXPECT_EQ(a.appalto_id, 3);
    EXPECT_EQ(a.fornitura_descrizione, "ACQUA");
    EXPECT_EQ(a.fornitura_id, "A");
    EXPECT_EQ(a.appalto_pattern, "*.CSV");
    EXPECT_EQ(a.appalto_righe_di_intestazione, 2);
    EXPECT_EQ(a.file_tipo, 0); // Null
    EXPECT_TRUE(a.flag_decimali);
    EXPECT_FALSE(a.flag_correttore); // 2 is not a set flag
    EXPECT_EQ(a.max_invio_record_per_file, 70000);
    EXPECT_EQ(a.appalto_recupera_civico, 2);
    EXPECT_FALSE(a.legge_218); // the column is not there yet
    // A missing column gives 0 here, not the default of 1 that the column has once it is added.
    EXPECT_EQ(a.struttura_file_in, 0);
    EXPECT_EQ(TabellaAppalti[5].ente_nome, "GASCO");
    EXPECT_EQ(port.count("#"), 0);
}

TEST_F(Appalti, LaterColumnsAreReadWhenTheSchemaHasThem)
{
    aggiornaSchema();
    appalto(
        3, 1, "A",
        ", recupera_coordinate_gps, abilita_triorarie_energia, perc_letmin, legge_218, legge_609, flag_gestione_pdp, "
        "tipo_di_appalto, gestione_data_limite, struttura_file_in, record_utente",
        ", 1, 2, 15, 1, 1, 1, 'ABC', 2, 3, 'U01'");
    ASSERT_TRUE(CaricaAppalti());
    const RecordAppalto &a = TabellaAppalti[3];
    // These two byte fields hold a flag, not the number in the column: a stored 1 becomes 255, all
    // bits set, and a stored 2 becomes 0.
    EXPECT_EQ(a.recupera_coordinate_gps, 255);
    EXPECT_EQ(a.abilita_triorarie_energia, 0);
    EXPECT_EQ(a.Perc_letmin, 15);
    EXPECT_TRUE(a.legge_218);
    EXPECT_TRUE(a.legge_609);
    EXPECT_TRUE(a.flag_gestione_pdp);
    EXPECT_EQ(a.tipo_di_appalto, "ABC");
    EXPECT_EQ(a.gestione_data_limite, 2);
    EXPECT_EQ(a.struttura_file_in, 3);
    EXPECT_EQ(a.record_utente, "U01");
}

TEST_F(Appalti, ValuesThatDoNotFitEndTheLoadExceptTheTolerantOnes)
{
    aggiornaSchema();
    // legge_609 is set in the same row to show that the field that does not fit is skipped alone,
    // without losing the rest of the contract.
    appalto(3, 1, "A", ", gestione_data_limite, legge_609", ", 70000, 1");
    ASSERT_TRUE(CaricaAppalti());
    EXPECT_EQ(TabellaAppalti[3].gestione_data_limite, 0); // left as it was, the load goes on
    EXPECT_TRUE(TabellaAppalti[3].legge_609);

    exec(mainDb(), "alter table appalto modify appalto_righe_di_intestazione_out smallint(6) null");
    // GASCO sorts after Acque Nord, so contract 3 is already stored when this row fails.
    appalto(4, 2, "G", ", appalto_righe_di_intestazione_out", ", null");
    EXPECT_FALSE(CaricaAppalti());
    EXPECT_TRUE(port.saw("#", "Errore nel caricare gli appalti alla fase [ 30 ] [ Tipo non corrispondente ]"));
    EXPECT_EQ(TabellaAppalti[3].ente_nome, "Acque Nord"); // read before the failing row

    // 300 fits the smallint column but not a single byte, whose limit is 255. The phase is the
    // same as for the null, and only the reason changes.
    exec(mainDb(), "update appalto set appalto_righe_di_intestazione_out=300 where appalto_id=4");
    port.clear();
    EXPECT_FALSE(CaricaAppalti());
    EXPECT_TRUE(port.saw("#", "alla fase [ 30 ] [ Overflow ]"));
}

TEST_F(Appalti, AContractIdBeyondTheTableStopsTheLoadWithAClearLine)
{
    // Sorted by client, then supply, the rows are read as 3, 0, 201. Both valid contracts are
    // therefore stored before 201, one past the last index, stops the load.
    appalto(0, 2, "A");
    appalto(3, 1, "A");
    appalto(201, 2, "G");
    zt::LogCatturato log;
    EXPECT_FALSE(CaricaAppalti());
    EXPECT_TRUE(
        port.saw("#", "Errore nel caricare gli appalti alla fase [ 8 ] [ Indice non incluso nell'intervallo ]"));
    EXPECT_TRUE(log.contiene("l'appalto 201 è fuori dai limiti della tabella degli appalti (0-200)"));
    // Rows read before 201 (by client name, supply, type) stay loaded; entry 0 is a contract too.
    EXPECT_EQ(TabellaAppalti[3].ente_nome, "Acque Nord");
    EXPECT_EQ(TabellaAppalti[0].ente_nome, "GASCO");
}

TEST_F(Appalti, ContractsLeaveNothingBehindAndClientsAreFoundByName)
{
    appalto(3, 1, "A", ", flag_decimali", ", 1");
    appalto(9, 2, "G");
    ASSERT_TRUE(CaricaAppalti());
    EXPECT_EQ(GetEnteIdDaNome("ACQUE NORD"), 1);
    EXPECT_EQ(GetEnteIdDaNome("gasco"), 2);
    // Despite its name, this returns the client id 2, not contract 9 of the same client.
    EXPECT_EQ(GetAppaltoIdDaNome("Gasco"), 2);
    // Free entries have an empty name and a nonzero ente_id, so an empty search must be refused
    // before it matches one of them and returns its index.
    EXPECT_EQ(GetEnteIdDaNome(""), 0);
    EXPECT_EQ(GetEnteIdDaNome("ALTRO"), 0);

    exec(mainDb(), "delete from appalto where appalto_id=3");
    ASSERT_TRUE(CaricaAppalti());
    EXPECT_EQ(TabellaAppalti[3].ente_nome, "");
    EXPECT_FALSE(TabellaAppalti[3].flag_decimali);
    EXPECT_EQ(TabellaAppalti[3].ente_id, 3);
    // The client is still in ente, but no loaded contract names it any more, so it is not found.
    EXPECT_EQ(GetEnteIdDaNome("Acque Nord"), 0);
    // The result points into the array itself, so a later load changes what it shows.
    EXPECT_EQ(AppaltoDaId("9"), &TabellaAppalti[9]);
    EXPECT_EQ(AppaltoDaId("201"), nullptr);
    EXPECT_EQ(AppaltoDaId(""), nullptr);
}
