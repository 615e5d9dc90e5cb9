/*
 * Checks the date helpers, first on plain texts and then on the functions that read and write
 * dates in the database. The text tests fix which forms count as a date and how they are turned
 * into dd/mm/yyyy, the form that the database functions store and expect. The DateDb tests fill
 * small tables, call one function and compare the stored rows, the log and the messages. The
 * notice deadline also depends on two globals, AppaltoCorrente and the entry of TabellaAppalti it
 * selects, so both must be set before the call.
 */
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Date.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace Fuzioni;

TEST(Date, OneDateTestWithDayFirst)
{
    // Both separators must be the same, and a month above 12 is refused, not swapped with the day,
    // as 12/20/2026 shows. Two-digit years split between the centuries: 26 gives 2026 and 45 gives
    // 1945. A wrong time spoils a good date.
    struct Caso {
        const char *testo;
        int a, m, g; // 0: not a date
    } casi[] = {
        {"17/12/2026", 2026, 12, 17},
        {"1/2/2026", 2026, 2, 1},
        {"17-12-2026", 2026, 12, 17},
        {"17.12.26", 2026, 12, 17},
        {"17/12/45", 1945, 12, 17},
        {" 17/12/2026 ", 2026, 12, 17},
        {"2026-12-17", 2026, 12, 17},
        {"17/12/2026 10:30", 2026, 12, 17},
        {"29/02/2024", 2024, 2, 29},
        {"29/02/2026", 0, 0, 0},
        {"17/13/2026", 0, 0, 0},
        {"12/20/2026", 0, 0, 0},
        {"17/12-2026", 0, 0, 0},
        {"1712", 0, 0, 0},
        {"", 0, 0, 0},
        {"...", 0, 0, 0},
        {"17/12/2026 25:00", 0, 0, 0},
        {"abc", 0, 0, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        // The two functions must agree on every text: what IsData refuses, ValoreData returns as a
        // null QDate.
        EXPECT_EQ(IsData(c.testo), c.a != 0);
        EXPECT_EQ(ValoreData(c.testo), c.a ? QDate(c.a, c.m, c.g) : QDate());
    }
}

TEST(Date, CompactClientDatesBecomeDateTexts)
{
    // Without a format, eight digits are taken year first if that gives a date: 20122026 would
    // have month 20, so it is read as 20/12/2026. Six digits are read day first, although 171226
    // would also be valid as 26 December 2017. Format names are case sensitive, and a text that is
    // already a date passes whatever the format.
    struct Caso {
        const char *numero, *formato, *atteso;
    } casi[] = {
        {"20261217", "YYYYMMDD", "17/12/2026"},
        {"261217", "YYMMDD", "17/12/2026"},
        {"171226", "DDMMYY", "17/12/2026"},
        {"17122026", "DDMMYYYY", "17/12/2026"},
        {"20261217", "", "17/12/2026"},
        {"20122026", "", "20/12/2026"},
        {"171226", "", "17/12/2026"},
        {"1712", "", ""},
        {"20261317", "YYYYMMDD", ""},
        {"20261217", "yyyymmdd", ""},
        {"17/12/2026", "", "17/12/2026"},
        {"17/12/2026", "ALTRO", "17/12/2026"},
        {"", "", ""},
        {"12345678", "YYYYMMDD", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.numero) + " " + c.formato);
        EXPECT_EQ(NumeroToData(c.numero, c.formato), c.atteso);
    }
}

TEST(Date, SlashesOffAndRangesInOrder)
{
    // The parts are also reordered to year, month, day, so the results sort as text. A text
    // without slashes comes back unchanged.
    EXPECT_EQ(TogliBarreData("17/12/2026"), "20261217");
    EXPECT_EQ(TogliBarreData("2026"), "2026");
    EXPECT_EQ(TogliBarreData(""), "");

    QString da = "20/12/2026", a = "17/12/2026";
    // Both texts are changed in place, and true means that they were swapped, not that they are
    // valid.
    EXPECT_TRUE(OrdinaDateEtichette(da, a));
    EXPECT_EQ(da, "17/12/2026");
    EXPECT_EQ(a, "20/12/2026");
    EXPECT_FALSE(OrdinaDateEtichette(da, a)); // already in order
    QString x = "...", y = "17/12/2026";
    // "..." is no date, so there is nothing to compare and the pair stays as it was.
    EXPECT_FALSE(OrdinaDateEtichette(x, y));
    EXPECT_EQ(x, "...");
    QString s1 = "17/12/2026", s2 = "17/12/2026";
    EXPECT_FALSE(OrdinaDateEtichette(s1, s2));
}

TEST(Date, FileTimesAreUtcSecondsSince1601)
{
    // The unit is 100 ns, so the low half alone reaches 4294967295 / 10000000 = 429.49 seconds,
    // which is 7 minutes and 9 whole seconds.
    EXPECT_EQ(main_prg::FileTimeInData(0u, 0u), QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC));
    // 1 January 2026 00:00:07.9 UTC: 11644473600 s from 1601 to 1970, then the Unix time.
    const quint64 ft = (11644473600ULL + 1767225600ULL) * 10000000ULL + 79000000ULL;
    // The fraction is cut, not rounded: 7.9 seconds give 7.
    const QDateTime atteso(QDate(2026, 1, 1), QTime(0, 0, 7), Qt::UTC);
    EXPECT_EQ(main_prg::FileTimeInData(ft), atteso);
    // The low half is passed first and the high half second.
    EXPECT_EQ(main_prg::FileTimeInData(quint32(ft & 0xffffffffu), quint32(ft >> 32)), atteso);
    // The halves are unsigned: a low half above 2^31 still counts up.
    EXPECT_EQ(main_prg::FileTimeInData(0xffffffffu, 0u), QDateTime(QDate(1601, 1, 1), QTime(0, 7, 9), Qt::UTC));
}

// The readings, files and loads are in the site database, while work orders, calendar and user log
// are in the main one, so each statement must go to the right connection.
class DateDb : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // Columns that the upgrade ladder gives the readings tables.
        for (const char *t : {"letture", "importazione_letture"}) {
            // These tables are not created anew for each test, so the columns may already be there
            // from the previous one.
            exec(siteDb(), QString("alter table %1 add column if not exists lavorazione_id int unsigned default 0, "
                                   "add column if not exists data_inizio varchar(10) default '', "
                                   "add column if not exists data_fine varchar(10) default ''")
                               .arg(t));
        }
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from importazione_letture");
        exec(siteDb(), "delete from caricofile");
        exec(siteDb(), "delete from caricoterminali");
        exec(mainDb(), "delete from lavorazione");
        exec(mainDb(), "delete from calendario");
        exec(mainDb(), "delete from utilizzatori_logs");
        // The work order has id 7 and progressive number 31. Readings refer to both, caricofile
        // only to 31. Its dates are stored compact, those of caricofile with slashes.
        exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                       "lavorazione_data_in, lavorazione_data_out) values (7, 1, 31, '20261201', '20261231')");
        exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_data_in, "
                       "caricofile_data_out) values (3, 31, '05/12/2026', '09/12/2026')");
        for (const char *t : {"letture", "importazione_letture"}) {
            // The first two rows share the work order but differ in file and state, so a condition
            // can pick one of them. The third belongs to work order 8 and must stay untouched
            // throughout.
            exec(siteDb(), QString("insert into %1 (lavorazione_id, progressivo, indice_file, stato) values "
                                   "(7, 31, 3, 'NUL'), (7, 31, 4, 'LET'), (8, 32, 3, 'NUL')")
                               .arg(t));
        }
        for (auto &a : TabellaAppalti)
            a = RecordAppalto{};
    }
    QString finestre(const QString &tabella)
    {
        QSqlQuery q(siteDb());
        // A row reads as work order, file and window, for example "7:3:01/12/2026-15/12/2026", and
        // "7:4:-" means that no dates are set. The order by keeps the joined text stable.
        q.exec("select concat(lavorazione_id, ':', indice_file, ':', data_inizio, '-', data_fine) from " + tabella +
               " order by lavorazione_id, indice_file");
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out.join(' ');
    }
};

TEST_F(DateDb, ReadingWindowFromTheImportWindowTheWorkOrderOrTheFile)
{
    zt::LogCatturato log;
    // The import window's dates, on the rows that meet the condition.
    ASSERT_TRUE(GestisciDataLimite(1, "letture", "7", "le.stato='NUL'", "000031 - Giro", "01/12/2026", "15/12/2026"));
    EXPECT_EQ(finestre("letture"), "7:3:01/12/2026-15/12/2026 7:4:- 8:3:-");
    EXPECT_TRUE(log.contiene("Aggiornata data limite. Query eseguita: update letture le set"));
    EXPECT_EQ(scalar(mainDb(), "select concat(azione, '|', lavorazione_progressivo) from utilizzatori_logs"),
              "Gestione date limite|31");

    // No work order chosen in the import window: the work order's own dates.
    ASSERT_TRUE(GestisciDataLimite(1, "importazione_letture", "7", "1=1"));
    EXPECT_EQ(finestre("importazione_letture"), "7:3:01/12/2026-31/12/2026 7:4:01/12/2026-31/12/2026 8:3:-");

    // The imported file's dates go to the table it is given, not always to letture.
    ASSERT_TRUE(GestisciDataLimite(2, "importazione_letture", "7", "3"));
    EXPECT_EQ(finestre("importazione_letture"), "7:3:05/12/2026-09/12/2026 7:4:01/12/2026-31/12/2026 8:3:-");
    EXPECT_EQ(finestre("letture"), "7:3:01/12/2026-15/12/2026 7:4:- 8:3:-");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori_logs"), "1"); // only letture is logged
    EXPECT_EQ(port.count("#"), 0);
}

TEST_F(DateDb, ChosenDatesAreQuotedAndBadIdsAreRefused)
{
    // The chosen dates are not checked for being dates. They must reach the column character by
    // character, and an unescaped quote or backslash would break the statement or alter the text.
    ASSERT_TRUE(GestisciDataLimite(1, "letture", "7", "1=1", "x", "1/12/26'", "a\\b"));
    EXPECT_EQ(
        scalar(siteDb(), "select concat(data_inizio, '|', data_fine) from letture where lavorazione_id=7 limit 1"),
        "1/12/26'|a\\b");
    // The file id must be a number. Pasted in unchecked, "3 or 1=1" would reach every reading.
    EXPECT_FALSE(GestisciDataLimite(2, "letture", "7", "3 or 1=1"));
    EXPECT_TRUE(port.saw("#", "Attenzione! Errore imprevisto nella procedura GestisciDataLimite"));
    EXPECT_FALSE(GestisciDataLimite(1, "letture", "7; drop table letture", "1=1"));
    // An unknown kind counts as success and shows nothing, so the two messages counted below come
    // from the two refused ids.
    EXPECT_TRUE(GestisciDataLimite(3, "letture", "7", "1=1")); // another kind: no statement
    EXPECT_EQ(port.count("#"), 2);
}

TEST_F(DateDb, EndDateOfALoad)
{
    exec(siteDb(), "insert into caricoterminali (caricoterminali_id, caricoterminali_lavorazione_id, "
                   "caricoterminali_data_out) values (5, 31, '21/12/2026'), (6, 31, '...')");
    zt::LogCatturato log;
    // Both the work order number and the load id must match. The stored "..." of load 6 counts as
    // no date and gives an empty text.
    EXPECT_EQ(recupera_data_out_carico("31", "5"), "21/12/2026");
    EXPECT_EQ(recupera_data_out_carico("31", "6"), "");
    EXPECT_EQ(recupera_data_out_carico("32", "5"), "");
    EXPECT_EQ(recupera_data_out_carico("31", "x"), "");
    // The line names the ids it was called with, so only the call for 31 and 6 produces this exact
    // text.
    EXPECT_EQ(log.conta("### Non si riesce a recuperare la data out del carico in funzione recupera_data_out_carico "
                        "la lavorazione [31] e carico [6]"),
              1);
}

TEST_F(DateDb, NoticeDeadlineIsTheThirdWorkingDayBefore)
{
    // Contract 4 has a flag that calls for a deadline, while contract 5 has neither and must give
    // an empty result.
    TabellaAppalti[4].legge_609 = true;
    TabellaAppalti[5].legge_218 = false;
    main_prg::AppaltoCorrente = "4";
    // calendario lists the working days, and the 19th and 20th are missing as a weekend. Counting
    // back from the 21st gives 18, 17, 16, and from the 22nd it gives 21, 18, 17.
    exec(mainDb(), "insert into calendario values ('2026-12-15'), ('2026-12-16'), ('2026-12-17'), ('2026-12-18'), "
                   "('2026-12-21'), ('2026-12-22')");
    zt::LogCatturato log;
    EXPECT_EQ(CalcolaDataLimiteAvviso("21/12/2026", "5"), "2026-12-16");
    EXPECT_EQ(CalcolaDataLimiteAvviso("22/12/2026", "5"), "2026-12-17"); // the end date itself does not count

    const QString nonValida = "### Non si riesce a calcolare la data_limite_avviso a causa di una data_out_carico non "
                              "valida in funzione recupera_data_out_carico sul carico: [5]";
    // The check is stricter than IsData: 1/2/2026 and 2026-12-21 are dates there, but here only
    // the full dd/mm/yyyy form is taken.
    for (const char *d : {"...", "1/2/2026", "2026-12-21", ""}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(CalcolaDataLimiteAvviso(d, "5"), "");
    }
    EXPECT_EQ(log.conta(nonValida), 4);
    main_prg::AppaltoCorrente = "5"; // no notice rule
    EXPECT_EQ(CalcolaDataLimiteAvviso("21/12/2026", "5"), "");
    main_prg::AppaltoCorrente = "";
    EXPECT_EQ(CalcolaDataLimiteAvviso("21/12/2026", "5"), "");
    // A contract without the rule and an empty contract write the same line as a bad date, so the
    // count goes from 4 to 6.
    EXPECT_EQ(log.conta(nonValida), 6);

    main_prg::AppaltoCorrente = "4";
    exec(mainDb(), "delete from calendario");
    // The date and the contract are good here, so an empty calendar is the sole cause, and it has
    // its own log line.
    EXPECT_EQ(CalcolaDataLimiteAvviso("21/12/2026", "9"), "");
    EXPECT_TRUE(log.contiene("calendario senza giorni lavorativi validi sul carico: [9]"));
    // Working days more than 199 days back do not count.
    exec(mainDb(), "insert into calendario values ('2026-01-02'), ('2026-01-05'), ('2026-01-06')");
    EXPECT_EQ(CalcolaDataLimiteAvviso("21/12/2026", "9"), "");
    // From 20 July back to 2 January is exactly 199 days, so the limit itself still counts and the
    // third day back is found. From 21 December even 6 January is 349 days away.
    EXPECT_EQ(CalcolaDataLimiteAvviso("20/07/2026", "9"), "2026-01-02");
    // The current contract is global and would otherwise stay selected for later tests.
    main_prg::AppaltoCorrente.clear();
}
