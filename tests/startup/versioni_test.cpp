// Versions, default clauses, the page address and the shape of the ladder's step table.
#include "support/TestDb.h"

#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Globali.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace Versione_e_Aggiornamenti;

TEST(Versioni, NumericFormCountsTheFirstPartTwiceAndIgnoresTheMiddleOne)
{
    struct Caso {
        const char *versione, *atteso;
    } casi[] = {
        {"1.0.0", "1001000"},
        {"1.0.79", "1001079"},
        {"1.0.124", "1001124"},
        {"1.5.79", "1001079"},
        {"2.0.0", "2002000"},
        {"1.0.7b", "1001007"},
        {"x.0.3", "3"},
        {"1.0.0.9", "1001000"},
        {"1.0", ""},
        {"", ""},
        {"1.0.", "1001000"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.versione);
        EXPECT_EQ(VersioneNumerica(c.versione), c.atteso);
    }
}

// The comparison is strict, so equal versions give false. So does an empty left side, which would
// precede 1.0.124 if it counted as 0.
TEST(Versioni, VersionsCompareAsNumbers)
{
    struct Caso {
        const char *a, *b;
        bool precedente;
    } casi[] = {
        {"1.0.99", "1.0.100", true},   {"1.0.124", "1.0.124", false}, {"1.0.125", "1.0.124", false},
        {"1.0.9", "1.0.10", true},     {"1.0.1", "1.0.2", true},      {"", "1.0.124", false},
        {"1.0.124", "garbage", false}, {"2.0.0", "10.0.0", true}, // as text "2002000" > "10010000"
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.a) + " < " + c.b);
        EXPECT_EQ(VersionePrecedente(c.a, c.b), c.precedente);
    }
}

// Numbers, NULL and text already in quotes pass unchanged. 1.0.60 is not a number, so it gets
// quotes, and an apostrophe inside a bare word is doubled.
TEST(Clausole, DefaultClausesQuoteOnlyBareWords)
{
    struct Caso {
        const char *predefinito, *atteso;
    } casi[] = {
        {"", ""},
        {"  ", ""},
        {"0", " default 0"},
        {"-1", " default -1"},
        {"''", " default ''"},
        {"'----'", " default '----'"},
        {"NULL", " default NULL"},
        {"LET", " default 'LET'"},
        {"1.0.60", " default '1.0.60'"},
        {"it's", " default 'it''s'"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.predefinito);
        EXPECT_EQ(ClausolaDefault(c.predefinito), c.atteso);
    }
}

TEST(Clausole, TheColumnPageAddressNamesTheWebHostAndEncodesItsValues)
{
    // The other tests share these globals, so they are put back at the end. The checks in between
    // are EXPECT ones, which don't leave the test before that happens.
    const QString prima_host = main_prg::ftp_host, prima_dir = main_prg::ftp_dir;
    struct Caso {
        const char *dir, *host, *inizio;
    } casi[] = {
        {"ftp.lettureftp.it/zux/ftp/", "", "http://www.letturewww.it/zux/ftp/crea_campo_db.php?"},
        {"http://ftp.sito.it/ftpdir/", "", "http://www.sito.it/ftpdir/crea_campo_db.php?"},
        {"ftp://ftp.sito.it/", "", "http://www.sito.it/crea_campo_db.php?"},
        {"C:\\zux\\ftp\\", "http://web.sito.it/", "http://web.sito.it/crea_campo_db.php?"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.dir);
        main_prg::ftp_dir = c.dir;
        main_prg::ftp_host = c.host;
        EXPECT_TRUE(IndirizzoCreaCampoWeb(1, "db", "t", "c", "int", "0").startsWith(c.inizio))
            << IndirizzoCreaCampoWeb(1, "db", "t", "c", "int", "0").toStdString();
    }
    // ftp_host still holds the last case's value, so this also shows that an FTP address in
    // ftp_dir wins over it.
    main_prg::ftp_dir = "ftp.sito.it/";
    EXPECT_EQ(IndirizzoCreaCampoWeb(1, "zux_sede", "letture", "ftp_campo", "varchar(10) null", "''"),
              "http://www.sito.it/crea_campo_db.php?target=1&database=zux_sede&tabella=letture&campo=ftp_campo"
              "&tipo=varchar%2810%29%20null&default=");
    // Quotes around a non-empty default are sent too, and & becomes %26 so that it can't start
    // another parameter.
    EXPECT_TRUE(IndirizzoCreaCampoWeb(0, "m", "t", "c", "int", "'a&b'").endsWith("&default=%27a%26b%27"));
    // An empty ftp_dir gives no address, even with ftp_host still set.
    main_prg::ftp_dir.clear();
    EXPECT_EQ(IndirizzoCreaCampoWeb(0, "m", "t", "c", "int", "0"), "");
    main_prg::ftp_host = prima_host;
    main_prg::ftp_dir = prima_dir;
}

TEST(TabellaPassi, StepsAscendWithTheRestartStepsAndEndAtTheProgramsVersion)
{
    const QVector<Passo> &passi = PassiScala();
    // Stops on an empty table, because first() and last() below need an element.
    ASSERT_FALSE(passi.isEmpty());
    QStringList riavvii;
    for (int i = 0; i < passi.size(); ++i) {
        SCOPED_TRACE(passi[i].versione.toStdString());
        EXPECT_FALSE(passi[i].azioni.isEmpty());
        if (i > 0) {
            EXPECT_TRUE(VersionePrecedente(passi[i - 1].versione, passi[i].versione));
        }
        if (passi[i].riavvio)
            riavvii << passi[i].versione;
        for (const Azione &a : passi[i].azioni)
            EXPECT_TRUE(a.target == 0 || a.target == 1);
    }
    EXPECT_EQ(riavvii, QStringList({"1.0.23", "1.0.24", "1.0.25", "1.0.26", "1.0.28", "1.0.30", "1.0.34"}));
    EXPECT_EQ(passi.first().versione, "1.0.2");
    // Raising the program's version without adding a step for it fails here.
    EXPECT_EQ(passi.last().versione, main_prg::VersioneProgramma);
    EXPECT_EQ(passi.last().azioni.last().tipo, TipoAzione::Script);
    // Versions without a step.
    QSet<QString> versioni;
    for (const Passo &p : passi)
        versioni << p.versione;
    for (const char *v : {"1.0.3", "1.0.11", "1.0.21", "1.0.59", "1.0.70", "1.0.85", "1.0.122"})
        EXPECT_FALSE(versioni.contains(v)) << v;
    // The set drops duplicates, so equal sizes mean that no version has two steps.
    EXPECT_EQ(versioni.size(), passi.size());
}

TEST(TabellaPassi, TheBuiltInAfterLadderScriptIsTheOneInDb)
{
    QFile f(zt::sourcePath("db/after_ladder.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The texts must match character for character, so a change to one has to be made in both.
    EXPECT_EQ(ScriptDopoScala(), QString::fromUtf8(f.readAll()));
    const QStringList istruzioni = IstruzioniScript(ScriptDopoScala());
    ASSERT_GE(istruzioni.size(), 2);
    for (const QString &s : istruzioni) {
        EXPECT_FALSE(s.trimmed().startsWith("--"));
        EXPECT_FALSE(s.endsWith(';'));
    }
    EXPECT_TRUE(istruzioni.last().contains("VIEW `letture_view`") && istruzioni.last().contains("FROM `letture`"));
    // Comment and blank lines go, line breaks inside a statement stay, and a last statement
    // without a semicolon still counts.
    EXPECT_EQ(IstruzioniScript("-- a\nselect 1;\n\nselect\n  2;\nselect 3"),
              QStringList({"select 1", "select\n  2", "select 3"}));
}

} // namespace
