// The back end's statement and column pages, against a loopback stand-in that runs what it is sent
// on the test server.
#include "support/LocalServer.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"

#include "platform/Http.h"
#include "startup/MySql.h"
#include "startup/PaginaWeb.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Globali.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

using namespace Versione_e_Aggiornamenti;

class PaginaWeb : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        // A fatal assertion here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(server.ok()) << server.error().toStdString();
        main_prg::FileLog = log.filePath("zux.log");
        main_prg::IdUtilizzatore = 1;
        main_prg::NomeUtilizzatore = "TAVREK";
        // With the counter still 0, richieste() returns everything recorded so far, and its size
        // becomes the index of this test's first request. With three old entries, 0 to 2 are
        // skipped from then on.
        richiesteViste = richieste().size();
    }
    void TearDown() override
    {
        ColonneDaPaginaWeb = false;
        main_prg::ftp_host.clear();
        main_prg::ftp_dir.clear();
        // One test lowers this limit to a second.
        MySql::TempoMassimoQueryWebMs = 60000;
        main_prg::IdUtilizzatore = 0;
        zt::ProgramDbTest::TearDown();
    }

    // What the stand-in was asked since the test began.
    QJsonArray richieste()
    {
        platform::HttpClient http;
        // An answer that is not a JSON array becomes an empty one, so a failed fetch looks the
        // same as no requests.
        const QJsonArray tutte = QJsonDocument::fromJson(http.get(server.url("/requests")).body).array();
        QJsonArray nuove;
        for (int i = richiesteViste; i < tutte.size(); ++i)
            nuove.append(tutte[i]);
        return nuove;
    }
    static QString parametro(const QJsonValue &richiesta, const QString &nome)
    {
        // Each parameter holds a list of values, of which the first is taken. A missing name falls
        // through the conversions to an empty list and gives the marker, which keeps a parameter
        // that was not sent apart from one sent empty.
        const QJsonArray v = richiesta.toObject()["params"].toObject()[nome].toArray();
        return v.isEmpty() ? QStringLiteral("<assente>") : v[0].toString();
    }
    QString logText() const { return zt::TestoDelLog(); }

    zt::LocalServer server{zt::testDataPath("support/backend_stub.py")};
    QTemporaryDir log;
    int richiesteViste = 0;
};

TEST_F(PaginaWeb, TheStatementPageGetsEveryValueEncodedAndItsAddressIsNeverLogged)
{
    main_prg::ftp_host = server.url("/ok/");
    const QString crea = "create table t_web (v varchar(60)) default charset=latin1";
    // Each odd character would be damaged if sent raw in an address: & ends the value, + and %20
    // both decode to a space, # starts the fragment, and the accented letter is outside ASCII.
    // Unencoded, "c+d" would arrive as "c d".
    const QString inserisci = "insert into t_web values ('a&b=c+d %20 #x? città')";
    ASSERT_TRUE(MySql::EXE_QUERY_WEB(1, crea));
    ASSERT_TRUE(MySql::EXE_QUERY_WEB(1, inserisci));
    EXPECT_EQ(scalar(siteDb(), "select v from t_web"), "a&b=c+d %20 #x? città");

    const QJsonArray r = richieste();
    // Fatal, because the checks below index the second request, the insert.
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(parametro(r[1], "query"), inserisci);
    EXPECT_EQ(parametro(r[1], "db"), dbs()->site);
    EXPECT_EQ(parametro(r[1], "login"), MySql::Login);
    EXPECT_EQ(parametro(r[1], "password"), MySql::Pwd);
    // The query string as it travelled, before decoding. The decoded parameters above cannot show
    // whether a character was escaped on the way.
    const QString grezza = r[1].toObject()["query"].toString();
    EXPECT_FALSE(grezza.contains(' ') || grezza.contains('#') || grezza.contains("'")) << grezza.toStdString();

    // Target 0 goes to the main database, where target 1 went to the site's.
    ASSERT_TRUE(MySql::EXE_QUERY_WEB(0, "create table t_web_main (v int)"));
    EXPECT_EQ(parametro(richieste().last(), "db"), dbs()->main);
    EXPECT_EQ(scalar(mainDb(), "select count(*) from information_schema.tables where table_schema = database() and "
                               "table_name = 't_web_main'"),
              "1");

    // Another target names no database.
    MySql::EXE_QUERY_WEB(2, "select 1");
    EXPECT_EQ(parametro(richieste().last(), "db"), "<assente>");

    // The success line shows that the calls did reach the log, so the two absences checked after
    // it mean something.
    const QString testo = logText();
    EXPECT_TRUE(testo.contains("Query Web eseguita con successo"));
    EXPECT_FALSE(testo.contains("esegui_query.php"));
    EXPECT_FALSE(testo.contains(MySql::Pwd));
}

TEST_F(PaginaWeb, OnlyA2xxAnswerWithABodyWithoutErrorCountsAsSuccess)
{
    // Keeps the slow case short: the call gives up after one second.
    MySql::TempoMassimoQueryWebMs = 1000;
    struct Caso {
        const char *modo;
        bool atteso;
    } casi[] = {
        {"/ok/", true},       {"/error/", false}, // "Query error" in the body, in any case
        {"/status/", false},                      // HTTP 500, whatever the body says
        {"/empty/", false},   {"/slow/", false},  // past the time limit
        {"/nessuna/", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.modo);
        main_prg::ftp_host = server.url(c.modo);
        EXPECT_EQ(MySql::EXE_QUERY_WEB(1, "select 1"), c.atteso);
    }
    // A port where nothing listens, so the connection itself fails and no HTTP status comes back.
    main_prg::ftp_host = "http://127.0.0.1:" + QString::number(zt::unusedPort()) + "/";
    EXPECT_FALSE(MySql::EXE_QUERY_WEB(1, "select 1"));
    // The base is ftp_host only when it is a web address.
    main_prg::ftp_host = "ftp.example.invalid";
    main_prg::ftp_dir = server.url("/ok/");
    EXPECT_TRUE(MySql::EXE_QUERY_WEB(1, "select 1"));
    EXPECT_FALSE(logText().contains(MySql::Pwd));
    // The six failed calls above return false without raising a "#" message.
    EXPECT_EQ(port.count("#"), 0);
}

TEST_F(PaginaWeb, TheColumnPageCountsOnlyAnExactOk)
{
    main_prg::ftp_dir = server.url("/ok/");
    ASSERT_TRUE(CreaCampoWeb(1, dbs()->site, "caricofile", "zt_web", "varchar(10)", "''"));
    // The default was passed as two quote characters, the SQL literal for an empty string, and the
    // server reports it in that same quoted form.
    EXPECT_EQ(scalar(siteDb(), "select column_default from information_schema.columns where table_schema = "
                               "database() and table_name = 'caricofile' and column_name = 'zt_web'"),
              "''");
    // The page answers OK for a column that is there already.
    EXPECT_TRUE(CreaCampoWeb(1, dbs()->site, "caricofile", "zt_web", "varchar(10)", "''"));
    // The page receives the literal without its quotes: the parameter is present but empty, not
    // "<assente>".
    EXPECT_EQ(parametro(richieste().first(), "default"), "");
    for (const char *modo : {"/error/", "/status/", "/empty/"}) {
        SCOPED_TRACE(modo);
        main_prg::ftp_dir = server.url(modo);
        EXPECT_FALSE(CreaCampoWeb(1, dbs()->site, "caricofile", "zt_web2", "int", "0"));
    }
}

TEST_F(PaginaWeb, WithThePageRouteTheLadderSendsItsColumnsThroughTheBackEnd)
{
    ColonneDaPaginaWeb = true;
    main_prg::ftp_host = server.url("/ok/");
    main_prg::ftp_dir = server.url("/ok/");
    QVector<Passo> passi;
    // Keeps three steps in the ladder's own order, so the run ends at 1.0.97.
    for (const Passo &p : PassiScala())
        if (p.versione == "1.0.2" || p.versione == "1.0.71" || p.versione == "1.0.97")
            passi << p;
    QString raggiunta;
    ASSERT_EQ(EseguiScala(passi, "1.0.1", raggiunta), ScalaCompletata);
    EXPECT_EQ(raggiunta, "1.0.97");
    EXPECT_EQ(scalar(mainDb(), "select column_default from information_schema.columns where table_schema = "
                               "database() and table_name = 'appalto' and column_name = 'tipo_di_appalto'"),
              "'LET'");
    EXPECT_EQ(scalar(siteDb(),
                     "select count(*) from information_schema.columns where table_schema = database() "
                     "and column_name = 'lavorazione_id' and table_name in ('letture', 'spedizione_letture')"),
              "2");

    // Without this flag the loop would pass even if no request for the column had been sent.
    bool visto = false;
    for (const QJsonValue &r : richieste()) {
        const QString pagina = r.toObject()["path"].toString();
        if (pagina.endsWith("crea_campo_db.php") && parametro(r, "campo") == "lavorazione_id") {
            visto = true;
            EXPECT_EQ(parametro(r, "target"), "1");
            EXPECT_EQ(parametro(r, "database"), dbs()->site); // the branch's database for target 1
        }
        if (pagina.endsWith("crea_campo_db.php") && parametro(r, "campo") == "flag_defalchi") {
            EXPECT_EQ(parametro(r, "default"), "");
        }
    }
    EXPECT_TRUE(visto);

    // A back end that reports an error stops the ladder.
    main_prg::ftp_host = server.url("/error/");
    main_prg::ftp_dir = server.url("/error/");
    // The run above already applied this action, so its column exists and the step completes
    // although the back end now answers with errors.
    EXPECT_EQ(EseguiScala({Passo{"1.0.200", false, {passi[0].azioni[0]}}}, "1.0.1", raggiunta), ScalaCompletata);
    Azione nuova = passi[0].azioni[0];
    // The same action under a column name that does not exist yet, so this time the step depends
    // on the page's answer.
    nuova.campo = "zt_mai";
    EXPECT_EQ(EseguiScala({Passo{"1.0.200", false, {nuova}}}, "1.0.124", raggiunta), ScalaFallita);
    // The failed step is not counted: the version reached stays the starting one, not 1.0.200.
    EXPECT_EQ(raggiunta, "1.0.124");
}

// A page that says its outcome with "OK" did its work only when the word stands on its own: an answer
// that holds the two letters inside another word, or says it failed, is no success.
TEST(RispostaPagina, OkOnlyAsAWordOfItsOwn)
{
    // Spaces, line ends and punctuation may surround the word, but letters or an underscore joined
    // to it spoil it, as in "TOKEN" and "NOT_OK". Case matters, so "ok" fails. A separate OK is
    // still refused after NOT or NON, or when the answer also speaks of an error, before or after
    // it.
    const struct {
        const char *risposta;
        bool ok;
    } casi[] = {
        {"OK", true},
        {" OK\r\n", true},
        {"UPLOAD OK", true},
        {"Righe caricate: 12. OK.", true},
        {"NOT_OK", false},
        {"TOKEN", false},
        {"INVALID TOKEN", false},
        {"OKAY", false},
        {"NOT OK", false},
        {"NON OK", false},
        {"ok", false},
        {"Ok", false},
        {"", false},
        {"OK ERROR: duplicate", false},
        {"errore: OK", false},
        {"KO", false},
    };
    for (const auto &c : casi)
        EXPECT_EQ(MySql::RispostaOk(QString::fromUtf8(c.risposta)), c.ok) << c.risposta;
}

} // namespace
