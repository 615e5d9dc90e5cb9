/*
 * Checks the catalogue of note codes, which is loaded from the database into a global table for
 * one client and branch at a time. Entry 0 of that table is a header, with the number of codes in
 * one field and "client-branch" in another, and the codes start at entry 1. A load for the pair
 * already in the header does not query again, so tests that change the rows must empty the table
 * before they reload. The look-ups, the quoted code lists and the SQL conditions on the readings
 * all work from this table, and asking about another client replaces its content.
 */
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"

#include <gtest/gtest.h>

using namespace Fuzioni;
using PARAMETRIZZAZIONI_ENTI::CaricaSegnalazioni;
using PARAMETRIZZAZIONI_ENTI::getQueryEsiti;

class Segnalazioni : public zt::ProgramDbTest {
protected:
    // The base SetUp comes first because the statements below need its database. The columns are
    // added only when missing, so the tests can run in any order on the same schema. The table in
    // memory outlives a test, and without emptying it client 5 would be answered with the codes of
    // the previous test.
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        exec(mainDb(), "alter table segnalazioni add column if not exists lettura_in_note varchar(20) default '', "
                       "add column if not exists flag_consumo varchar(1) default '', "
                       "add column if not exists priorita_out tinyint(2) default 0, "
                       "add column if not exists lettura_a_zero tinyint(1) default 0");
        exec(mainDb(), "delete from segnalazioni");
        main_prg::Sede_id = "1";
        PARAMETRIZZAZIONI_ENTI::SvuotaSegnalazioni();
    }
    // A note code of client `ente`, branch 1.
    void codice(int ente, int ordine, const QString &codice, const QString &flag = {}, const QString &altro = {})
    {
        // `flag` may name several columns, with their values in `altro` in the same order, or 1
        // when it is empty. codice(5, 1, "01", "priorita_out", "7") inserts (5, 1, 1, '01', 'Nota
        // 01', 7). The texts are pasted into the statement as they are, so a quote inside a code
        // must be doubled by the caller.
        exec(mainDb(), QString("insert into segnalazioni (ente_id, sede_id, ordine, codice, Descrizione%1) values "
                               "(%2, 1, %3, '%4', 'Nota %4'%5)")
                           .arg(flag.isEmpty() ? QString() : ", " + flag)
                           .arg(ente)
                           .arg(ordine)
                           .arg(codice)
                           .arg(flag.isEmpty() ? QString() : ", " + (altro.isEmpty() ? QString("1") : altro)));
    }
};

TEST_F(Segnalazioni, LoadedOncePerClientAndBranchInOrder)
{
    // The rows go in out of order, so finding "01" in entry 1 proves that the load sorts by
    // `ordine`.
    codice(5, 2, "02", "flag_lettura");
    codice(5, 1, "01", "priorita_out", "7");
    codice(5, 3, "03", "flag_consumo", "'G'");
    ASSERT_TRUE(CaricaSegnalazioni(5, "1"));
    // The header after loading: three codes, for client 5 and branch 1.
    EXPECT_EQ(TabellaSegnalazioni[0].codice, "3");
    EXPECT_EQ(TabellaSegnalazioni[0].Descrizione, "5-1");
    EXPECT_EQ(TabellaSegnalazioni[1].codice, "01");
    EXPECT_EQ(TabellaSegnalazioni[1].priorita_out, 7);
    EXPECT_TRUE(TabellaSegnalazioni[2].flag_lettura);
    EXPECT_EQ(TabellaSegnalazioni[3].Flag_consumo, "G");

    // The second call does not read the database again.
    exec(mainDb(), "update segnalazioni set Descrizione='cambiata'");
    ASSERT_TRUE(CaricaSegnalazioni(5, "1"));
    EXPECT_EQ(GetDescrizioneSegnalazione("01"), "Nota 01");
    EXPECT_EQ(port.busy, false);
}

TEST_F(Segnalazioni, AClientWithoutCodesLeavesNoCodesOfThePreviousOne)
{
    codice(5, 1, "01", "flag_cartolina");
    ASSERT_TRUE(CaricaSegnalazioni(5, "1"));
    ASSERT_EQ(GetDescrizioneSegnalazione("01"), "Nota 01");
    zt::LogCatturato log;
    // An empty catalogue is a successful load with a count of 0, reported in the log. The old
    // codes must go as well, or client 7 would be shown the notes of client 5.
    ASSERT_TRUE(CaricaSegnalazioni(7, "1"));
    EXPECT_EQ(TabellaSegnalazioni[0].codice, "0");
    EXPECT_EQ(GetDescrizioneSegnalazione("01"), "");
    EXPECT_EQ(main_prg::GetIndiceSegn("01"), 0);
    EXPECT_TRUE(log.contiene("!!! Non si sono trovate segnalazioni per l'ente=7, la sede=1"));
    EXPECT_TRUE(log.contiene("Query che ha restituito un isieme vuoto: select * from segnalazioni where ente_id=7 and "
                             "sede_id=1 order by ordine"));
}

TEST_F(Segnalazioni, AFailedLoadEmptiesTheTable)
{
    codice(5, 1, "01");
    ASSERT_TRUE(CaricaSegnalazioni(5, "1"));
    // The column must admit nulls before the row is inserted; the null priority is what makes the
    // load fail.
    exec(mainDb(), "alter table segnalazioni modify priorita_out tinyint(2) null");
    codice(6, 1, "09", "priorita_out", "null");
    zt::LogCatturato log;
    EXPECT_FALSE(CaricaSegnalazioni(6, "1"));
    EXPECT_TRUE(log.contiene("### Errore nel caricare le segnalazioni sull'edita lettura [ Tipo non corrispondente ]"));
    EXPECT_EQ(TabellaSegnalazioni[0].codice, "0");
    // The header is emptied too, so a later request for the same client does not take the failed
    // load for a finished one.
    EXPECT_EQ(TabellaSegnalazioni[0].Descrizione, "");
    EXPECT_EQ(GetDescrizioneSegnalazione("01"), "");
    // SetUp adds missing columns but does not undo a change of type, so the definition is put back
    // here.
    exec(mainDb(), "alter table segnalazioni modify priorita_out tinyint(2) default 0");
}

TEST_F(Segnalazioni, LookUpsScanTheLoadedCodesOnly)
{
    // Code 101 alone has a consumption flag and priority 0; the others have an empty flag and
    // priority 4. Codes are padded to three digits, so 1 becomes "001".
    for (int i = 1; i <= 120; ++i)
        codice(5, i, QString::number(i).rightJustified(3, '0'), "flag_consumo, priorita_out",
               i == 101 ? "'Z', 0" : "'', 4");
    ASSERT_TRUE(CaricaSegnalazioni(5, "1"));
    // Codes beyond the hundredth are found too.
    EXPECT_EQ(GetDescrizioneSegnalazione("101"), "Nota 101");
    EXPECT_EQ(GetPrioritaSegnalazione("101"), "0");
    EXPECT_EQ(GetPrioritaSegnalazione("001"), "4");
    // An unknown or blank code has priority "999", so it differs from the real priority 0 of code
    // 101.
    EXPECT_EQ(GetPrioritaSegnalazione("999x"), "999");
    EXPECT_EQ(GetPrioritaSegnalazione(" "), "999");
    EXPECT_EQ(GetSegnalazioneDaFlagConsumo("Z"), "101");
    EXPECT_EQ(GetSegnalazioneDaFlagConsumo("z"), "");
    // 119 of the loaded codes have an empty flag, yet an empty request must not return the first
    // of them.
    EXPECT_EQ(GetSegnalazioneDaFlagConsumo(""), "");
    EXPECT_EQ(GetDescrizioneSegnalazione("0"), "");
    EXPECT_EQ(GetDescrizioneSegnalazione(" 001"), "");
    // GetIndiceSegn drops the quotes around a code and its second argument changes nothing;
    // TrovaIndiceSegn compares the text as it stands.
    EXPECT_EQ(main_prg::GetIndiceSegn("'101'"), 101);
    EXPECT_EQ(main_prg::GetIndiceSegn("101", "ignorato"), 101);
    EXPECT_EQ(main_prg::TrovaIndiceSegn("'101'"), 0);
    EXPECT_EQ(main_prg::TrovaIndiceSegn("101"), 101);

    // A shorter catalogue afterwards: nothing of the longer one is found.
    exec(mainDb(), "delete from segnalazioni where ordine > 3");
    // The client and branch are still those in the header, so without this the next call would
    // keep the 120 codes in memory.
    PARAMETRIZZAZIONI_ENTI::SvuotaSegnalazioni();
    ASSERT_TRUE(CaricaSegnalazioni(5, "1"));
    EXPECT_EQ(GetDescrizioneSegnalazione("101"), "");
    EXPECT_EQ(GetSegnalazioneDaFlagConsumo("Z"), "");
}

TEST_F(Segnalazioni, ReplyCardAndMeterCodesOfTheOpenWorkOrder)
{
    codice(5, 1, "01", "flag_cartolina");
    // The doubled quote stores 0'2 in the table. The list doubles it again, because its text is
    // meant to go inside an SQL "in (...)".
    codice(5, 2, "0''2", "flag_cartolina, flag_matricola", "1, 1");
    codice(5, 3, "03");
    TabellaAppalti[4].ente_id = 5;
    main_prg::AppaltoCorrente = "4";
    main_prg::LavorazioneCorrente = "31";
    EXPECT_EQ(GetSegnalazioniCartolina(), "'01','0''2'");
    EXPECT_EQ(GetSegnalazioniMatricola(), "'0''2'");
    // The work order and the job must both be valid numbers, and the work order must lie within
    // its table; otherwise the list is empty.
    main_prg::LavorazioneCorrente = "x";
    EXPECT_EQ(GetSegnalazioniCartolina(), "");
    main_prg::LavorazioneCorrente = "31";
    main_prg::AppaltoCorrente = " ";
    EXPECT_EQ(GetSegnalazioniCartolina(), "");
    main_prg::AppaltoCorrente = "999";
    EXPECT_EQ(GetSegnalazioniCartolina(), "");
    // A catalogue that cannot be read gives no codes, and says so in the log.
    main_prg::AppaltoCorrente = "4";
    // The codes are still in memory, so the table is emptied first; otherwise the missing database
    // table would go unnoticed.
    PARAMETRIZZAZIONI_ENTI::SvuotaSegnalazioni();
    exec(mainDb(), "rename table segnalazioni to segnalazioni_altrove");
    {
        zt::LogCatturato log;
        EXPECT_EQ(GetSegnalazioniCartolina(), "");
        EXPECT_TRUE(log.contiene("Codici delle segnalazioni dell'appalto 4 non letti"));
        // Starts with an old value to show that a failed call clears the caller's text instead of
        // leaving it.
        QString codici = "'vecchi'";
        EXPECT_FALSE(SegnalazioniCartolinaAppalto(4, codici));
        EXPECT_EQ(codici, "");
        // When the codes cannot be read the condition is "1=2", which selects no reading, whereas
        // an empty condition would break the query.
        EXPECT_EQ(getQueryEsiti(4, "LETTE", "5", 1), "1=2");
        EXPECT_TRUE(log.contiene("[ segnalazioni dell'ente 5 non lette ]"));
    }
    // The next SetUp alters and empties this table, so it must have its name back.
    exec(mainDb(), "rename table segnalazioni_altrove to segnalazioni");
    main_prg::AppaltoCorrente.clear();
    main_prg::LavorazioneCorrente.clear();
}

TEST_F(Segnalazioni, OutcomeConditionsOfSeveralClients)
{
    codice(5, 1, "01", "flag_lettura");
    codice(5, 2, "02", "flag_lettura");
    codice(5, 3, "C5", "flag_cartolina");
    codice(5, 4, "N5", "Flag_NON_Lettura");
    codice(7, 1, "C7", "flag_cartolina, Flag_NON_Lettura", "1, 1");
    codice(7, 2, "N7", "Flag_NON_Lettura");
    // A reading has three note fields and matches if one of them holds a code. Null is turned into
    // an empty text because in SQL a test on null gives null, and "not null" is still null, which
    // would drop readings without notes from the negated conditions.
    const QString lette5 = " ( ((if(segn1 is null, '', segn1) in ('01','02') or if(segn2 is null, '', segn2) in "
                           "('01','02') or if(segn3 is null, '', segn3) in ('01','02')) and codice_ente=5))";
    // IMPOSSIBILI wants a code that marks a missed reading and no reply card code. C7 has both
    // flags, so for client 7 it goes into the excluded list and N7 alone is wanted. Every client
    // part is tied to its codice_ente, since the same code can mean different things to two
    // clients. If the first client has no code of the class the whole condition is "1=2"; a later
    // one without codes is just left out.
    struct Caso {
        const char *classe, *enti;
        qint16 n;
        QString atteso;
    } casi[] = {
        {"LETTE", "5", 1, lette5},
        {"LETTE", "5,7", 2, lette5}, // client 7 has no code of the class
        {"LETTE", "7,5", 2, "1=2"},
        {"LETTE", "5", 0, "1=2"},
        {"ALTRO", "5", 1, "1=2"},
        {"IMPOSSIBILI", "5,7", 2,
         " ( ((if(segn1 is null, '', segn1) in ('N5') or if(segn2 is null, '', segn2) in ('N5') or if(segn3 is null, "
         "'', segn3) in ('N5')) and codice_ente=5) and ((not if(segn1 is null, '', segn1) in ('C5') and not if(segn2 "
         "is null, '', segn2) in ('C5') and not if(segn3 is null, '', segn3) in ('C5')) and codice_ente=5) or "
         "((if(segn1 "
         "is null, '', segn1) in ('N7') or if(segn2 is null, '', segn2) in ('N7') or if(segn3 is null, '', segn3) in "
         "('N7')) and codice_ente=7) and ((not if(segn1 is null, '', segn1) in ('C7') and not if(segn2 is null, '', "
         "segn2) in ('C7') and not if(segn3 is null, '', segn3) in ('C7')) and codice_ente=7))"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.classe) + " " + c.enti);
        EXPECT_EQ(getQueryEsiti(1, c.classe, c.enti, c.n), c.atteso);
    }
    // The table holds the last client looked at.
    EXPECT_EQ(TabellaSegnalazioni[0].Descrizione, "7-1");
    // Each condition is sound SQL over the readings.
    MySql::Recordset rs;
    // Comparing texts does not show that the server accepts them, so each condition is also run.
    for (const Caso &c : casi)
        EXPECT_TRUE(MySql::ApriRecordset(1, rs, "select count(*) from letture where " + c.atteso));
}

TEST_F(Segnalazioni, OutcomeConditionsQuoteCodesAndRefuseIdsThatAreNotNumbers)
{
    codice(5, 1, "a''b", "flag_cartolina");
    // The C++ text holds two backslashes, which MySQL stores as one. The condition has to write
    // two again; a single one would escape the closing quote and run into the rest of the query.
    codice(5, 2, "x\\\\", "flag_cartolina");
    const QString cartoline = getQueryEsiti(1, "CARTOLINE", "5", 1);
    EXPECT_TRUE(cartoline.contains("in ('a''b','x\\\\')")) << cartoline.toStdString();
    MySql::Recordset rs;
    EXPECT_TRUE(MySql::ApriRecordset(1, rs, "select count(*) from letture where " + cartoline));

    zt::LogCatturato log;
    // The client id goes into the SQL without quotes, so a text that is not a number is refused
    // whole instead of being pasted in.
    EXPECT_EQ(getQueryEsiti(3, "CARTOLINE", "5 or 1=1", 1), "1=2");
    EXPECT_TRUE(
        log.contiene("### Errore nella funzione getQueryEsiti per l'appalto 3 sul parametro CARTOLINE [ Tipo non "
                     "corrispondente ]"));
    // An error after the first client keeps the part built so far, closed.
    EXPECT_EQ(getQueryEsiti(3, "CARTOLINE", "5", 2), cartoline);
    EXPECT_EQ(getQueryEsiti(3, "CARTOLINE", "5,x", 2), cartoline);
    // One line for each of the three calls made since the log was opened.
    EXPECT_EQ(log.conta("### Errore nella funzione getQueryEsiti"), 3);
}
