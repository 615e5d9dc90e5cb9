/*
 * Checks how the contract configuration list is read from the appalto table and how edits go back
 * to it. The fixture reads the column descriptions once per test, and rows come as string lists in
 * that same column order, so a column's index is also the index of its value. An apply gets the
 * row as it was read and the row as edited, and the tests then look at the stored value as well as
 * at the returned outcome. The last test needs no database and covers the column types.
 */
#include "support/ProgramDb.h"

#include "import/setup/Config_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql.h"

using namespace config_appalti;

class ConfigAppaltiDb : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        // A trigger left by a run that was broken off would refuse the updates of these tests.
        exec(mainDb(), "drop trigger if exists guasto");
        exec(mainDb(), "delete from appalto");
        // The column stays in the table after the test, hence "if not exists". It must be added
        // before LeggiColonne, which would otherwise not report it.
        exec(mainDb(), "alter table appalto add column if not exists data_prova date");
        // The contract numbers run against the client numbers (7 has client 3, 4 has client 99),
        // so the order of the list tells sorting by client from sorting by contract.
        exec(mainDb(), "insert into appalto (appalto_id, appalto_ente_id, appalto_fornitura, appalto_tipo, "
                       "appalto_pattern, appalto_lunghezza_record, appalto_righe_di_intestazione, "
                       "appalto_righe_di_intestazione_out, flag_decimali, numero_segnalazioni) values "
                       "(7, 3, 'G', 'M', '*.txt', 120, 1, 0, 0, 2), (4, 99, 'A', 'M', '*.csv', 0, 0, 0, 1, 0)");
        // The list takes client names from this table in memory. Client 99 is given no name here,
        // which is the case where the id is shown.
        Fuzioni::TabellaEnti[3].ente_nome = "GAS NORD";
        ASSERT_TRUE(LeggiColonne(colonne));
    }
    void TearDown() override
    {
        exec(mainDb(), "drop trigger if exists guasto");
        zt::ProgramDbTest::TearDown();
    }

    // Gives -1 for an unknown name. The tests use the result directly as an index, so the name
    // must be a column of the table.
    int indice(const QString &nome) const
    {
        for (int i = 0; i < colonne.size(); ++i)
            if (colonne[i].nome == nome)
                return i;
        return -1;
    }
    // The list row of contract 7.
    QStringList riga7()
    {
        // Read again at each call, so a caller gets the row as stored at that moment. It is found
        // by its first value, which relies on appalto_id being column 0.
        QList<QStringList> righe;
        EXPECT_TRUE(LeggiAppalti(colonne, righe));
        for (const QStringList &r : righe)
            if (r.value(0) == "7")
                return r;
        return {};
    }
    QString valore(const QString &colonna)
    {
        // A stored null comes back as the word NULL, which keeps it apart from an empty text. The
        // column name becomes part of the statement, so it must be a plain column name.
        return scalar(mainDb(), "select ifnull(" + colonna + ", 'NULL') from appalto where appalto_id=7");
    }

    QList<Colonna> colonne;
};

TEST_F(ConfigAppaltiDb, TheListShowsEveryColumnInTableOrderWithClientNames)
{
    ASSERT_GE(colonne.size(), 5);
    EXPECT_EQ(colonne[0].nome, "appalto_id");
    EXPECT_EQ(colonne[1].didascalia, "ente");
    EXPECT_EQ(colonne[indice("numero_segnalazioni")].didascalia, "n° segn");
    EXPECT_EQ(colonne[indice("flag_decimali")].tipo, SiNo);
    EXPECT_EQ(colonne[indice("appalto_pattern")].tipo, NessunTipo);
    // A column the list has no caption for: its name, its type from the table.
    EXPECT_EQ(colonne[indice("data_prova")].didascalia, "data_prova");
    EXPECT_FALSE(TipoModificabile(colonne[indice("data_prova")].tipo));

    QList<QStringList> righe;
    ASSERT_TRUE(LeggiAppalti(colonne, righe));
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].value(0), "7"); // client 3 before client 99
    EXPECT_EQ(righe[0].value(1), "GAS NORD");
    EXPECT_EQ(righe[1].value(1), "99"); // no client entry: the id
}

TEST_F(ConfigAppaltiDb, ApplyWritesOnlyTheChangedColumns)
{
    const QStringList originali = riga7();
    QStringList valori = originali;
    // The quote and the backslash both have a meaning inside an SQL literal; the value must come
    // back unchanged, character by character.
    valori[indice("appalto_pattern")] = "cli'\\*.txt";
    valori[indice("flag_decimali")] = AlternaSiNo(valori[indice("flag_decimali")]);
    // Someone else changes another column meanwhile: an apply that wrote every column would undo it.
    exec(mainDb(), "update appalto set appalto_lunghezza_record=250 where appalto_id=7");

    const EsitoModifiche e = ApplicaModifiche(7, colonne, originali, valori);
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    // Two columns differ between the two lists. The record length now differs in the table as
    // well, but the comparison is between the lists and not with the table, so 250 survives.
    EXPECT_EQ(e.colonneScritte, 2);
    EXPECT_EQ(valore("appalto_pattern"), "cli'\\*.txt");
    EXPECT_EQ(valore("flag_decimali"), "1");
    EXPECT_EQ(valore("appalto_lunghezza_record"), "250");
    EXPECT_TRUE(MySql::UltimaQuery.contains("`appalto_pattern`=?"));
    EXPECT_FALSE(MySql::UltimaQuery.contains("appalto_lunghezza_record"));

    // Nothing changed: nothing written.
    const EsitoModifiche niente = ApplicaModifiche(7, colonne, valori, valori);
    EXPECT_TRUE(niente.ok);
    EXPECT_EQ(niente.colonneScritte, 0);
}

TEST_F(ConfigAppaltiDb, NumericColumnsTakeNumbersOrNullWhereAllowed)
{
    struct Caso {
        const char *colonna;
        const char *valore;
        bool ok;
        const char *salvato; // the stored value afterwards
    };
    // The cases run in this order on the same row: the second one starts from the NULL that the
    // first one stored.
    const Caso casi[] = {
        {"appalto_lunghezza_record", "", true, "NULL"},
        {"appalto_lunghezza_record", "80", true, "80"},
        {"appalto_righe_di_intestazione", "", false, "1"}, // NOT NULL: refused
        {"numero_segnalazioni", "tre", false, "2"},
        {"appalto_recupera_civico", "2", true, "2"}, // shown as text, stored as a number
        {"appalto_separatore", ";", true, ";"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.colonna + std::string(" = ") + c.valore);
        const QStringList originali = riga7();
        QStringList valori = originali;
        valori[indice(c.colonna)] = c.valore;
        if (valori == originali)
            valori[indice(c.colonna)] += "x";
        const EsitoModifiche e = ApplicaModifiche(7, colonne, originali, valori);
        EXPECT_EQ(e.ok, c.ok) << e.testo.toStdString();
        if (!c.ok) {
            EXPECT_EQ(e.titolo, "Modifica configurazione appalto");
        }
        // Checked after a refusal too: "tre" must leave the 2 that the fixture stored.
        EXPECT_EQ(valore(c.colonna), c.salvato);
    }
}

TEST_F(ConfigAppaltiDb, AFailedOrUnmatchedUpdateIsReported)
{
    const QStringList originali = riga7();
    QStringList valori = originali;
    valori[indice("appalto_pattern")] = "*.dat";
    exec(mainDb(), "create trigger guasto before update on appalto for each row signal sqlstate '45000' set "
                   "message_text = 'guasto'");
    const EsitoModifiche rifiutato = ApplicaModifiche(7, colonne, originali, valori);
    EXPECT_FALSE(rifiutato.ok);
    EXPECT_TRUE(rifiutato.testo.startsWith("Errore nel salvare la configurazione dell'appalto 7"))
        << rifiutato.testo.toStdString();
    EXPECT_EQ(valore("appalto_pattern"), "*.txt");

    exec(mainDb(), "drop trigger guasto");
    exec(mainDb(), "delete from appalto where appalto_id=7");
    // An update that matches no row is no error for the database, so the apply has to notice by
    // itself that the contract is gone.
    const EsitoModifiche sparito = ApplicaModifiche(7, colonne, originali, valori);
    EXPECT_FALSE(sparito.ok);
    EXPECT_TRUE(sparito.testo.contains("non esiste più"));
}

TEST(ConfigAppaltiTipi, YesNoFlipsAndTypesFromTheTable)
{
    EXPECT_EQ(AlternaSiNo("0"), "1");
    // Whatever is not "0" counts as yes and flips to "0", the empty text included.
    for (const char *v : {"1", "-1", "", "si"})
        EXPECT_EQ(AlternaSiNo(v), "0") << v;
    EXPECT_EQ(TipoColonna("nuova", "tinyint(1) unsigned"), SiNo);
    EXPECT_EQ(TipoColonna("nuova", "smallint(5) unsigned"), Intero);
    EXPECT_EQ(TipoColonna("nuova", "int(10)"), InteroLungo);
    EXPECT_EQ(TipoColonna("nuova", "decimal(10,2)"), Doppio);
    EXPECT_EQ(TipoColonna("nuova", "varchar(200)"), Testo);
    EXPECT_EQ(TipoColonna("nuova", "datetime"), Data);
    // A column the program knows by name keeps its own type: the same smallint gives Intero for an
    // unknown name.
    EXPECT_EQ(TipoColonna("appalto_recupera_civico", "smallint(6)"), Testo);
}
