// Recomputing a work order's reading limits (DULM), flags, consumption and excess, and the
// wrap-around reset of flags: on the real server, with texts that are not numbers.

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/StampaQt.h"
#include "support/TriggerDiProva.h"
#include "tools/Ricalcolo_Limiti_Flag.h"

#include <gtest/gtest.h>

namespace {

namespace fs = funzioni_speciali;

// Runs the two recalculation procedures, by registered name or directly, against rows written into
// real tables, then reads the rows back as text and compares them. The fixture fills the global
// tables and current work order that the procedures read, and empties them again, since they
// outlive a test. Two helpers carry the data: one inserts a reading with marker values, the other
// returns its five computed columns in one string. The two pure helpers, for limits and for
// wrap-around, are checked without rows. Questions are answered through the port before a run, and
// messages are read from it afterwards.
class Ricalcolo : public zt::ProgramDbTest {
protected:
    static void SetUpTestSuite()
    {
        // The base suite is set up first; the registration then lets Chiama find the procedures by
        // name, and once is enough for the whole suite.
        ProgramDbTest::SetUpTestSuite();
        fs::RegistraRicalcoli();
    }
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // "If not exists" lets the statement run again before each test, when the column is
        // already there.
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned DEFAULT 0");
        // The tests compare exact counts of changed readings and of log rows, so nothing from an
        // earlier test may remain.
        exec(siteDb(), "delete from letture");
        exec(mainDb(), "delete from lavorazione");
        exec(mainDb(), "delete from utilizzatori_logs");
        // Work order 5 (id 77) of client 4; another branch's work order 5 (id 78) of client 6.
        exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, ente) "
                       "values (78, 2, 5, 6), (77, 1, 5, 4)");
        // These tables are process-wide, so they are rebuilt whole rather than patched. Client 4
        // is the one whose limits are recomputed; client 6 belongs to the other branch's work
        // order.
        Fuzioni::TabellaEnti = {};
        Fuzioni::TabellaEnti[4].ente_nome = "Dulm";
        Fuzioni::TabellaEnti[6].ente_nome = "ALTRO";
        Fuzioni::TabellaAppalti = {};
        // One percentage serves both sides: with an expected consumption of 30, 20 % gives 24 and
        // 36.
        Fuzioni::TabellaAppalti[3].Perc_letmin = 20;
        // The number 5 appears in the messages, but two work orders share it; the id 77 on the
        // next line is what tells their readings apart.
        main_prg::LavorazioneCorrente = "5";
        main_prg::IdLavorazioneCorrente = "77";
        main_prg::IdUtilizzatore = 2;
    }
    void TearDown() override
    {
        Fuzioni::TabellaEnti = {};
        Fuzioni::TabellaAppalti = {};
        main_prg::LavorazioneCorrente.clear();
        main_prg::IdLavorazioneCorrente.clear();
        main_prg::IdUtilizzatore = 0;
        ProgramDbTest::TearDown();
    }
    // A reading of work order 77 (or of `lavorazione`).
    void lettura(int id, const QString &stato, const QString &lettura, const QString &precedente, const QString &letmin,
                 const QString &letmax, int lavorazione = 77)
    {
        // Flag X, consumption x and excess 99 are markers that no expected result contains, so a
        // row still holding them was not touched. The progressive is 5 whatever the work order,
        // which leaves lavorazione_id as the only difference between branches.
        exec(siteDb(), QString("insert into letture (id, progressivo, lavorazione_id, appalto_id, stato, lettura, "
                               "lettura_precedente_ente, letmin, letmax, flag, consumo, oltre_al_max) values "
                               "(%1, 5, %2, 3, '%3', '%4', '%5', '%6', '%7', 'X', 'x', 99)")
                           .arg(id)
                           .arg(lavorazione)
                           .arg(stato, lettura, precedente, letmin, letmax));
    }
    QString riga(int id)
    {
        // concat_ws skips NULL columns but keeps empty strings. An expected "||N|0|0" therefore
        // also proves that both limits are empty and not NULL, since a NULL would take its bar
        // away.
        return scalar(siteDb(), QString("select concat_ws('|', letmin, letmax, flag, consumo, oltre_al_max) from "
                                        "letture where id=%1")
                                    .arg(id));
    }
};

TEST_F(Ricalcolo, LimitiAttesi)
{
    using L = std::optional<std::pair<qint64, qint64>>;
    // First case: 30 days at 365 a year give 30, less and plus 20 % give 24 and 36, added to 1000
    // make 1024 and 1036. The year counts 365 days even in leap 2024. Third case: 10 days at 100 a
    // year give 2.74, so 2.47 and 3.01 with 10 %, and 7 more make 9.47 and 10.01, expected as 9
    // and 10. An unusable date or number, or a period of no days, gives no limits at all.
    const struct {
        const char *nome;
        QString d0, d1, c, p;
        int pct;
        L atteso;
    } casi[] = {
        {"esempio", "01/01/2024", "31/01/2024", "365", "1000", 20, L{{1024, 1036}}},
        {"senza tolleranza", "01/01/2024", "31/01/2024", "365", "1000", 0, L{{1030, 1030}}},
        {"troncati", "01/01/2024", "11/01/2024", "100", "7", 10, L{{9, 10}}},
        {"stesso giorno", "31/01/2024", "31/01/2024", "365", "1000", 20, std::nullopt},
        {"data prima", "01/02/2024", "31/01/2024", "365", "1000", 20, std::nullopt},
        {"data non valida", "31/02/2024", "31/03/2024", "365", "1000", 20, std::nullopt},
        {"data vuota", "", "31/03/2024", "365", "1000", 20, std::nullopt},
        {"consumo non numero", "01/01/2024", "31/01/2024", "tanto", "1000", 20, std::nullopt},
        {"precedente non numero", "01/01/2024", "31/01/2024", "365", "", 20, std::nullopt},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(fs::LimitiAttesi(c.d0, c.d1, c.c, c.p, c.pct), c.atteso);
    }
}

TEST_F(Ricalcolo, OltreIlGiro)
{
    // In both true cases the reading has exactly as many digits as cifre says and stands above
    // letmax, an empty letmax being no obstacle. 5000 is above 10 too, but has four digits of
    // five; 00005 has five digits but is worth only 5; 150000 has one digit too many. Without a
    // numeric cifre the answer is false.
    const struct {
        QString cifre, lettura, letmax;
        bool atteso;
    } casi[] = {
        {"5", "99995", "10", true},   {"5", "5000", "10", false}, {"5", "00005", "10", false},
        {"5", "150000", "10", false}, {"5", "99995", "", true},   {"4", "99995", "10", false},
        {"5", "10", "10", false},     {"", "99995", "10", false}, {"x", "99995", "10", false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE((c.cifre + "/" + c.lettura + "/" + c.letmax).toStdString());
        EXPECT_EQ(fs::OltreIlGiro(c.cifre, c.lettura, c.letmax), c.atteso);
    }
}

TEST_F(Ricalcolo, FlagConsumoEOltreSuTutteLeLetture)
{
    // With a name other than Dulm the limits are not recomputed, so letmin and letmax must come
    // back as inserted, even a text such as x5.
    Fuzioni::TabellaEnti[4].ente_nome = "ALTRO_ENTE";
    const struct {
        int id;
        QString stato, lettura, precedente, letmin, letmax;
        QString dopo; // letmin|letmax|flag|consumo|oltre_al_max
    } casi[] = {
        {1, "LET", "1030", "1000", "1020", "1040", "1020|1040|L|30|0"},
        {2, "LET", "1010", "1000", "1020", "1040", "1020|1040|B|10|0"},
        {3, "LET", "990", "1000", "1020", "1040", "1020|1040|I|-10|0"}, // below both: I over B
        {4, "LET", "1000", "1000", "1020", "900", "1020|900|A|0|100"},  // equal and above max: A
        {5, "LET", "1000", "1000", "", "", "||N|0|0"},
        {6, "NUL", "", "1000", "1020", "1040", "1020|1040|L|0|0"}, // no digit: L, 0, 0
        {7, "LET", "9", "10", "", "", "||I|-1|0"},                 // numbers, not texts: 9 < 10
        {8, "LET", "100", "99", "", "20", "|20|A|1|80"},           // "100" > "20" as numbers
        {9, "SPE", "12abc", "abc", "x5", "", "x5||L|0|0"},         // leading digits; "abc" has none
        {10, "LET", "  15", "10", "", "14", "|14|A|5|1"},
    };
    // All rows go in before the single run, so the cases also show that one reading's result does
    // not leak into another's.
    for (const auto &c : casi)
        lettura(c.id, c.stato, c.lettura, c.precedente, c.letmin, c.letmax);
    lettura(20, "LET", "5", "10", "", "", 78); // the other branch's work order 5
    port.answerYes();
    EXPECT_TRUE(fs::Chiama("RicalcolaLetMinLetMaxFlagEcc"));
    // Ten is the number of cases: each starts from the markers and so must change, while reading
    // 20 is left out of the count.
    EXPECT_EQ(port.lastMessageText(), "OK\r\nLetture modificate: 10");
    for (const auto &c : casi) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(riga(c.id), c.dopo);
    }
    // Same progressive, other lavorazione_id: the markers survive, so rows are chosen by id and
    // not by work order number.
    EXPECT_EQ(riga(20), "||X|x|99");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori_logs where azione='Funzione Speciale'"), "1");
    // A second run finds nothing to change.
    port.clear();
    port.answerYes();
    // The return value tells whether something changed, not whether the run succeeded: the message
    // still says OK, with 0 readings.
    EXPECT_FALSE(fs::Chiama("RicalcolaLetMinLetMaxFlagEcc"));
    EXPECT_EQ(port.lastMessageText(), "OK\r\nLetture modificate: 0");
}

TEST_F(Ricalcolo, LimitiDulm)
{
    // Readings 1 and 2 differ in contract and in state, LET and SEL, and both count as read.
    // Reading 3 has a period of no days, and reading 4 is not read.
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, appalto_id, stato, lettura, "
                   "lettura_precedente_ente, data_lettura_precedente_ente, data_lettura, consumo_annuo, letmin, "
                   "letmax) values "
                   "(1, 5, 77, 0, 'LET', '1030', '1000', '01/01/2024', '31/01/2024', '365', '', ''),"
                   "(2, 5, 77, 3, 'SEL', '1030', '1000', '01/01/2024', '31/01/2024', '365', '', ''),"
                   "(3, 5, 77, 0, 'LET', '1030', '1000', '31/01/2024', '31/01/2024', '365', '7', '8'),"
                   "(4, 5, 77, 0, 'NUL', '', '1000', '01/01/2024', '31/01/2024', '365', '', '')");
    port.answerYes();
    EXPECT_TRUE(fs::RicalcolaLetMinLetMaxFlagEcc());
    // Until a reading with a contract comes, contract 0's percentage (none) serves; then contract 3's 20 %.
    EXPECT_EQ(riga(1), "1030|1030|L|30|0");
    EXPECT_EQ(riga(2), "1024|1036|L|30|0");
    // The flag still works on the kept limits: 1030 is above 8, hence A and an excess of 1030 - 8
    // = 1022.
    EXPECT_EQ(riga(3), "7|8|A|30|1022"); // same day: limits kept
    EXPECT_EQ(riga(4), "||L|0|0");       // not read: no limits, flag recomputed
}

TEST_F(Ricalcolo, RifiutiEFallimenti)
{
    // The reading has a number but its state is NUL; the refusal further down shows that the
    // state, not the text, decides what counts as read.
    lettura(1, "NUL", "1030", "1000", "", "");
    const QString prima = riga(1);
    // No.
    port.answerNo();
    EXPECT_FALSE(fs::RicalcolaLetMinLetMaxFlagEcc());
    EXPECT_EQ(riga(1), prima);
    // DULM with nothing read.
    port.clear();
    port.answerYes();
    EXPECT_FALSE(fs::RicalcolaLetMinLetMaxFlagEcc());
    EXPECT_TRUE(port.saw("!", "Non si è trovata alcuna lettura eseguita per la lavorazione 5"));
    EXPECT_EQ(riga(1), prima);
    // No work order with that id: silent.
    main_prg::IdLavorazioneCorrente = "79";
    port.clear();
    port.answerYes();
    EXPECT_FALSE(fs::RicalcolaLetMinLetMaxFlagEcc());
    // The single message is the question itself, so no error or result followed it.
    EXPECT_EQ(port.messages().size(), 1);
    // The flag statement fails after the limits were written: everything rolls back.
    main_prg::IdLavorazioneCorrente = "77";
    // Now the reading is read and dated, so the run has limits to write (contract 3 would give
    // 1024 and 1036) before it reaches the flag.
    exec(siteDb(), "update letture set stato='LET', data_lettura_precedente_ente='01/01/2024', "
                   "data_lettura='31/01/2024', consumo_annuo='365'");
    // The trigger refuses only updates that change the flag. The earlier write of the limits
    // passes, which is what makes the rollback visible.
    zt::TriggerDiProva t(siteDb(), "rifiuta_flag",
                         "before update on letture for each row begin if new.flag <> old.flag then signal sqlstate "
                         "'45000' set message_text='rifiutato'; end if; end");
    port.clear();
    port.answerYes();
    EXPECT_FALSE(fs::RicalcolaLetMinLetMaxFlagEcc());
    EXPECT_TRUE(port.saw("#", "nessuna lettura modificata"));
    // Empty limits beside the old X prove that the limits already written were undone together
    // with the flag.
    EXPECT_EQ(scalar(siteDb(), "select concat(letmin,'|',letmax,'|',flag) from letture where id=1"), "||X");
    // Neither the refusals nor the failed run leaves a log row.
    EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori_logs"), "0");
}

TEST_F(Ricalcolo, GiricontatoreRimetteL)
{
    // Only readings 1 and 4 qualify. Reading 5 has five digits and is above its maximum, but its
    // limits 100 and 200 are in normal order, so its A is a real excess. Reading 6 has no digit
    // count, and reading 7 belongs to the other work order.
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, cifre, lettura, letmin, letmax, flag) values "
                   "(1, 5, 77, '5', '99995', '99990', '10', 'A'), (2, 5, 77, '5', '00005', '99990', '10', 'A'),"
                   "(3, 5, 77, '5', '150000', '99990', '10', 'A'), (4, 5, 77, '5', '99995', '99990', '', 'A'),"
                   "(5, 5, 77, '5', '99995', '100', '200', 'A'), (6, 5, 77, null, '99995', '99990', '10', 'A'),"
                   "(7, 5, 78, '5', '99995', '99990', '10', 'A')");
    EXPECT_TRUE(fs::Chiama("RicalcolaFlagConLetMaxCheFannoIlGiro"));
    EXPECT_EQ(port.lastMessageText(),
              "Operazione conclusa con successo. 2 letture sono passate da CONSUMO ALTO a CONSUMO NORMALE");
    // The order by inside group_concat fixes the sequence; without it the text could come in any
    // order.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(id,flag) order by id) from letture"),
              "1L,2A,3A,4L,5A,6A,7A");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori_logs where log like "
                               "'%Ricalcola flag sui giricontatore per la lav. 5'"),
              "1");
    // Readings already normal are not counted again.
    port.clear();
    // Readings 1 and 4 still meet the digit and limit conditions but are L by now, so the count is
    // 0 and the result false.
    EXPECT_FALSE(fs::RicalcolaFlagConLetMaxCheFannoIlGiro());
    EXPECT_EQ(port.lastMessageText(),
              "Operazione conclusa con successo. 0 letture sono passate da CONSUMO ALTO a CONSUMO NORMALE");
}

} // namespace
