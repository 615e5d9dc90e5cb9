/*
 * Exercises the program's database layer, most of it against a real server: reads into memory,
 * writes with their counters, error wording, reconnection and transactions. Targets are picked by
 * number, and results come back through return values and through globals such as RigheModificate,
 * UltimoIdInserito and UltimoErrore, which later statements overwrite and which must be read at
 * once. The scripted port shows what the user would see and the captured log what a maintainer
 * would see, and several cases check that the two differ. Tables that must survive a refusal or a
 * broken link are MyISAM; those that must roll back are InnoDB.
 */
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"
#include "support/SessioneUccisa.h"

#include "startup/Installazione.h"
#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/MySql_Parole.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <QFile>
#include <QSqlQuery>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>

class MySqlRoutines : public zt::ProgramDbTest {};

TEST_F(MySqlRoutines, RecordsetsReadRowsIntoMemoryWithFieldsByName)
{
    ASSERT_TRUE(
        MySql::EseguiQuery(1, "create table t_rs (id int auto_increment primary key, nome varchar(20), v double)"));
    ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_rs (nome, v) values ('uno', 1.5), ('due', null)"));
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select * from t_rs order by id"));
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Txt("NOME"), "uno");
    // Numbers come out as text with a decimal comma: 1.5 reads as "1,5". The null in the second
    // row reads as "0" here, so only Field() tells a null from a real zero.
    EXPECT_EQ(rs.TxtNum("v"), "1,5");
    rs.MoveNext();
    EXPECT_TRUE(rs.Field("v").isNull());
    EXPECT_EQ(rs.TxtNum("v"), "0");
    // Two rows were read, so the second MoveNext steps past the last one and only then does Eof
    // hold.
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(port.count("#"), 0);
}

TEST_F(MySqlRoutines, RowCountsAndInsertedIds)
{
    ASSERT_TRUE(MySql::EseguiQuery(0, "create table t_cnt (id int auto_increment primary key, v int)"));
    ASSERT_TRUE(MySql::EseguiQuery(0, "insert into t_cnt (v) values (1), (1)"));
    // The count belongs to the last successful statement, so it is read before the next one runs:
    // two value lists in one insert give 2.
    EXPECT_EQ(MySql::RigheModificate, 2);
    ASSERT_TRUE(MySql::EseguiQuery(0, "insert into t_cnt (v) values (5)"));
    // A cluster's counters step by its number of nodes: the id is the one the row got.
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(0, rs, "select id from t_cnt where v = 5"));
    const QString nuovo = rs.Txt("id");
    EXPECT_EQ(MySql::UltimoIdInserito, nuovo);
    EXPECT_NE(nuovo, "0");
    // Matched rows count, also when the value does not change.
    ASSERT_TRUE(MySql::EseguiQuery(0, "update t_cnt set v = 1 where v = 1"));
    EXPECT_EQ(MySql::RigheModificate, 2);
    ASSERT_TRUE(MySql::EseguiQuery(0, "update t_cnt set v = 9 where id = 999"));
    // An update that matches no row still succeeds; the count of 0 is the only sign that nothing
    // was there.
    EXPECT_EQ(MySql::RigheModificate, 0);
    ASSERT_TRUE(MySql::EseguiQuery(0, "delete from t_cnt where id = ?", {nuovo}));
    EXPECT_EQ(MySql::RigheModificate, 1);
    // A delete generates no id, so the previous one does not linger: the value goes back to "0".
    EXPECT_EQ(MySql::UltimoIdInserito, "0");
}

TEST_F(MySqlRoutines, ASqlErrorIsNotRunAgain)
{
    ASSERT_TRUE(MySql::EseguiQuery(1, "create table t_once (id int primary key)"));
    ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_once values (1)"));
    // A marker that none of these statements could produce, so an untouched count can be told from
    // one reset to 0 or set to 1.
    MySql::RigheModificate = 77;
    EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_once values (1)"));
    EXPECT_EQ(MySql::RigheModificate, 77); // a failed statement leaves the count
    // EseguiQuery reports failure by its return value alone, while ApriRecordset also shows a box:
    // the count of "#" boxes is 0 here and 1 after the failed read below.
    EXPECT_EQ(port.count("#"), 0);
    MySql::Recordset rs;
    // Fills one row in memory without the database, so that a failed open which emptied the
    // recordset would show as a count of 0.
    rs.Riempi({"x"}, {{1}});
    EXPECT_FALSE(MySql::ApriRecordset(1, rs, "select nonsense from nowhere"));
    EXPECT_TRUE(port.saw("#", "Connessione al database [1]"));
    EXPECT_EQ(port.count("#"), 1);
    EXPECT_EQ(rs.RecordCount(), 1); // left as it was
}

TEST_F(MySqlRoutines, AStatementOfAProcedureIsAnnouncedAndItsFailureLoggedWithoutItsValues)
{
    zt::LogCatturato log;
    ASSERT_TRUE(MySql::EseguiQuery(1, "create table t_ctx (id int primary key, segreto varchar(20))"));
    // The placeholders keep the values out of the statement's text, which is why UltimaQuery can
    // be compared with this string and hold no value.
    const QString inserisci = "insert into t_ctx (id, segreto) values (?, ?)";
    ASSERT_TRUE(MySql::Esegui(1, inserisci, {1, "pw-primo"}, "nel provare"));
    EXPECT_EQ(MySql::UltimaQuery, inserisci);
    EXPECT_EQ(log.conta("### Errore"), 0);

    // Id 1 is taken, so the server refuses the row. The last argument is the phrase that follows
    // "### Errore" in the log, with UltimoErrore between the brackets.
    EXPECT_FALSE(MySql::Esegui(1, inserisci, {1, "pw-doppio"}, "nel provare il doppione"));
    EXPECT_EQ(MySql::UltimaQuery, inserisci);
    EXPECT_TRUE(log.contiene("### Errore nel provare il doppione [ " + MySql::UltimoErrore + " ]"))
        << log.testo().toStdString();
    MySql::Recordset rs;
    EXPECT_FALSE(MySql::Esegui(1, rs, "select nonsense from t_ctx where segreto=?", {"pw-letto"}, "nel leggere"));
    EXPECT_EQ(MySql::UltimaQuery, "select nonsense from t_ctx where segreto=?");
    EXPECT_TRUE(log.contiene("### Errore nel leggere [ ")) << log.testo().toStdString();
    // The values sent to the column all begin with "pw-", so this one search covers the good
    // insert, the refused insert and the refused read.
    EXPECT_FALSE(log.testo().contains("pw-")) << "values never reach the log";
    // The two failures leave the connection usable, and the refused duplicate did not replace the
    // first value.
    ASSERT_TRUE(MySql::Esegui(1, rs, "select segreto from t_ctx where id=?", {1}, "nel rileggere"));
    EXPECT_EQ(rs.Txt("segreto"), "pw-primo");
}

// A statement the database refuses is told in the program's words, with the server's code and the
// name it quotes; the driver's own text goes to the log alone.
TEST_F(MySqlRoutines, ARefusalIsToldInTheProgramsWordsAndTheDriversTextIsLogged)
{
    zt::LogCatturato log;
    MySql::Recordset rs;
    EXPECT_FALSE(MySql::ApriRecordset(1, rs, "select * from t_che_manca"));
    // The server quotes the table with its database in front, so the expected words take that name
    // from NomeDatabase instead of fixing it.
    const QString parole = "[1146] tabella inesistente: " + MySql::NomeDatabase(1) + ".t_che_manca";
    EXPECT_EQ(MySql::UltimoErrore, parole);
    EXPECT_EQ(port.lastMessageText(),
              "Il database non ha eseguito l'istruzione [ " + parole + " ]. Prego ripetere l'ultima operazione");
    // "exist" is a piece of the driver's English text, "doesn't exist". It must be absent from
    // what the user sees and, two lines on, present in the log.
    EXPECT_FALSE(port.dump().contains("exist")) << port.dump().toStdString();
    EXPECT_TRUE(log.contiene("### Errore del driver del database [ [1146] ")) << log.testo().toStdString();
    EXPECT_TRUE(log.contiene("doesn't exist")) << log.testo().toStdString();
}

// Needs no server: the wording depends on the code and the text passed in.
TEST(ParoleDelDatabase, TheServersErrorInTheProgramsWords)
{
    // The driver's bracketed prefix and its QODBC tail are dropped, and the name in the first
    // quotes is kept: "Duplicate entry 'A-1' for key 'PRIMARY'" yields A-1, not PRIMARY. Without a
    // quoted name the words stand alone, as for 1146. A syntax error leaves its quoted fragment
    // out, and an unknown code gets the general refusal without the server's text.
    const struct {
        const char *codice, *testo, *parole;
    } casi[] = {
        {"1062",
         "[ma-3.1.20][10.11.6-MariaDB]Duplicate entry 'A-1' for key 'PRIMARY' QODBC: Unable to execute "
         "statement",
         "[1062] valore già presente: A-1"},
        {"1054", "[ma-3.1.20][10.11.6-MariaDB]Unknown column 'nonsense' in 'field list'",
         "[1054] colonna inesistente: nonsense"},
        {"1146", "Table doesn't exist", "[1146] tabella inesistente"},
        {"1064", "You have an error in your SQL syntax near 'x'", "[1064] istruzione non valida"},
        // The database's own trigger speaks for itself.
        {"1644", "[ma-3.1.20][10.11.6-MariaDB]spedizione rifiutata QODBC: Unable to execute statement",
         "[1644] spedizione rifiutata"},
        {"4321", "Something new", "[4321] istruzione rifiutata dal database"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(MySql::ParoleDelDatabase(c.codice, QString::fromUtf8(c.testo)), QString::fromUtf8(c.parole));
    }
    // A failure without a code keeps its text: a lost server is told by it.
    EXPECT_EQ(MySql::ErroreDelDriver("", "[unixODBC]Communication link failure"),
              "[] [unixODBC]Communication link failure");
}

// Ends the session behind target 1 from target 0 and returns once the server no longer lists it,
// so the program still holds a connection that looks open but is dead. It returns void because
// ASSERT_TRUE needs that; a failed assertion leaves this helper, not the calling test.
static void killBranchConnection()
{
    // The kill goes through the other target's connection, since the victim could not report the
    // end of its own session.
    QSqlQuery kill(MySql::Connessione(0));
    QSqlQuery q(MySql::Connessione(1));
    ASSERT_TRUE(q.exec("select connection_id()") && q.next());
    const QString id = q.value(0).toString();
    ASSERT_TRUE(kill.exec("kill " + id));
    // The server ends the killed session a moment later.
    for (int i = 0; i < 200; ++i) {
        // Without this wait the next statement could still reach the dying session. It polls at
        // most 200 times at 10 ms, about two seconds plus the queries' own time, and a poll that
        // fails counts as not gone yet.
        QSqlQuery w(MySql::Connessione(0));
        if (w.exec("select count(*) from information_schema.processlist where id=" + id) && w.next() &&
            w.value(0).toInt() == 0)
            return;
        QThread::msleep(10);
    }
}

TEST_F(MySqlRoutines, ALostConnectionIsReopenedBeforeTheStatementIsSent)
{
    ASSERT_TRUE(MySql::EseguiQuery(1, "create table t_lost (id int primary key)"));
    killBranchConnection();
    MySql::SogliaVerificaConnessioneMs = 0; // as after a long pause
    EXPECT_TRUE(MySql::EseguiQuery(1, "insert into t_lost values (1)")) << MySql::UltimoErrore.toStdString();
    // The threshold is a global, so it must not stay at 0 for later cases. With ten seconds again,
    // the connection just used is not checked first, and the read below meets the dead link
    // itself.
    MySql::SogliaVerificaConnessioneMs = 10000;
    killBranchConnection();
    // A read is simply sent again on a new connection.
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select count(*) as n from t_lost")) << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(rs.TxtNum("n"), "1");
}

TEST_F(MySqlRoutines, AWriteThatCouldNotBeSentRunsOnceOnANewConnection)
{
    ASSERT_TRUE(MySql::EseguiQuery(1, "create table t_twice (id int auto_increment primary key)"));
    ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_twice values ()"));
    killBranchConnection();
    EXPECT_TRUE(MySql::EseguiQuery(1, "insert into t_twice values ()"));
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select count(*) as n from t_twice"));
    // One row from before the kill and one from after. A lost write would give 1, a write sent
    // twice 3.
    EXPECT_EQ(rs.TxtNum("n"), "2");
}

// A write whose outcome is unknown (the link broke while it ran) is not sent again: the row it may
// have written would be written twice.
TEST_F(MySqlRoutines, AnInsertWhoseOutcomeIsUnknownIsNotSentAgain)
{
    // MyISAM keeps the row although the statement never reports back; the trigger keeps it running.
    ASSERT_TRUE(MySql::EseguiQuery(1, "create table t_ignoto (id int auto_increment primary key) engine=MyISAM"));
    // Exists only as the trigger's target. The trigger runs after the row is written and sleeps
    // three seconds, which leaves time to cut the link when the row is in but no answer has come.
    ASSERT_TRUE(MySql::EseguiQuery(1, "create table t_dopo (n int) engine=MyISAM"));
    ASSERT_TRUE(MySql::EseguiQuery(
        1, "create trigger t_ignoto_lento after insert on t_ignoto for each row insert into t_dopo select sleep(3)"));
    {
        // Another session ends this one while the insert runs.
        zt::SessioneUccisa killer(1, 700);
        // False here means "not confirmed", not "not written": the row is in the table, as the
        // count below shows.
        EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_ignoto values ()"));
    }
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select count(*) as n from t_ignoto")) << MySql::UltimoErrore.toStdString();
    // A second send would have left 2 rows, since MyISAM cannot undo the first.
    EXPECT_EQ(rs.TxtNum("n"), "1");
}

// A statement the server refused is never run again, even when a second run would succeed.
TEST_F(MySqlRoutines, AStatementTheServerRefusedRunsOnce)
{
    ASSERT_TRUE(MySql::EseguiQuery(1, "create table t_rifiuto (id int primary key)"));
    ASSERT_TRUE(MySql::EseguiQuery(1, "create table t_tentativi (n int) engine=MyISAM"));
    // Every first try is refused, every second one would pass; the count survives the refusal.
    ASSERT_TRUE(MySql::EseguiQuery(1, "create trigger t_rifiuto_prima before insert on t_rifiuto for each row begin "
                                      "insert into t_tentativi values (1); if (select count(*) from t_tentativi) % 2 "
                                      "= 1 then signal sqlstate '45000' set message_text='rifiutata'; end if; end"));
    // The first try brings the count in t_tentativi to 1, and 1 % 2 = 1 raises the refusal. A
    // hidden second try would count 2, pass, and leave 2 tries and 1 row instead of the 1 and 0
    // expected below.
    EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_rifiuto values (1)"));
    MySql::Recordset rs;
    EXPECT_FALSE(MySql::ApriRecordset(1, rs, "select * from t_rifiuto where nonsense=1"));
    ASSERT_TRUE(MySql::ApriRecordset(1, rs,
                                     "select (select count(*) from t_tentativi) as tentativi, (select count(*) from "
                                     "t_rifiuto) as righe"));
    EXPECT_EQ(rs.TxtNum("tentativi"), "1");
    EXPECT_EQ(rs.TxtNum("righe"), "0");
}

TEST(MySqlFailures, OnlyStatementsThatNeverReachedTheServerAreRetried)
{
    // The verdict decides whether a resend is harmless. Codes 2006 and 5014 mean the statement
    // never got through, so it may go again; 2013 means it was running, so its outcome is unknown;
    // 1062 and 1064 are answers from the server, which a new try must not follow.
    struct Caso {
        const char *codice, *testo;
        MySql::Guasto atteso;
    } casi[] = {
        {"2006", "MySQL server has gone away", MySql::Guasto::ConnessionePersaPrima},
        {"5014", "Write error: Broken pipe (32)", MySql::Guasto::ConnessionePersaPrima},
        {"2013", "Lost connection to server during query", MySql::Guasto::EsitoIgnoto},
        {"1062", "Duplicate entry '1' for key 'PRIMARY'", MySql::Guasto::ErroreSql},
        {"1064", "You have an error in your SQL syntax", MySql::Guasto::ErroreSql},
        // A connection whose server died and came back: no statement gets a handle, nothing is sent.
        {"", "", MySql::Guasto::ConnessionePersaPrima},
    };
    zt::TestDatabases none("classify"); // only for an open connection
    ASSERT_TRUE(none.ok) << none.error.toStdString();
    QSqlDatabase db = none.connection(none.main, "classify");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.codice);
        EXPECT_EQ(MySql::ClassificaErrore(db, c.codice, c.testo), c.atteso);
    }
    // The same empty code and text as the last case above, but with no valid connection: the state
    // of the handle, not the error, makes the difference.
    EXPECT_EQ(MySql::ClassificaErrore(QSqlDatabase(), "", ""), MySql::Guasto::ConnessioneAssente);
}

TEST_F(MySqlRoutines, TargetsOutsideTheBranchRangeFail)
{
    // Target 1 follows this global branch number, so changing it changes what Connetti(1) aims at.
    // The case ends on "1" so as not to leave a refused branch behind.
    main_prg::Sede_id = "21";
    EXPECT_FALSE(MySql::Connetti(1));
    main_prg::Sede_id = "1";
    EXPECT_TRUE(MySql::Connetti(1));
}

TEST_F(MySqlRoutines, TransactionRollsBackUnlessCommitted)
{
    // The engine is named because the case depends on rollback, which MyISAM would ignore.
    ASSERT_TRUE(MySql::EseguiQuery(1, "create table t_tx (id int primary key) engine=innodb"));
    {
        // This guard leaves its scope without Commit, which undoes row 1.
        MySql::Transazione tx(1);
        ASSERT_TRUE(tx.Ok());
        ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_tx values (1)"));
    }
    {
        MySql::Transazione tx(1);
        ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_tx values (2)"));
        {
            // A guard opened inside another on the same target joins the outer transaction; its
            // Commit settles only its own part, and the outer Commit decides for both.
            MySql::Transazione inner(1);
            ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_tx values (3)"));
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(tx.Commit());
    }
    {
        // An inner part that gave up makes the whole transaction fail.
        MySql::Transazione tx(1);
        ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_tx values (4)"));
        {
            MySql::Transazione inner(1);
            ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_tx values (5)"));
        }
        // The inner guard ended without Commit, so the outer one can no longer commit: row 4 is
        // lost along with 5.
        EXPECT_FALSE(tx.Commit());
    }
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select group_concat(id order by id) as ids from t_tx"));
    // Row 1 was never committed, 2 and 3 were committed together, 4 and 5 were undone together.
    EXPECT_EQ(rs.Txt("ids"), "2,3");
}

// A failed statement that nobody said might fail dooms its transaction: the work before it is not
// committed as if whole. One the caller expects (and reads) leaves it as it was.
TEST_F(MySqlRoutines, AFailedStatementDoomsItsTransactionUnlessItWasExpected)
{
    ASSERT_TRUE(MySql::EseguiQuery(1, "create table t_txerr (id int primary key) engine=innodb"));
    // The three ways to fail (write, read into memory, forward read) all name a column that does
    // not exist, so the server refuses them while the connection stays good.
    const auto scrittura = [] { return MySql::EseguiQuery(1, "insert into t_txerr (manca) values (1)"); };
    const auto lettura = [] {
        MySql::Recordset rs;
        return MySql::ApriRecordset(1, rs, "select manca from t_txerr");
    };
    const auto avanti = [] {
        return MySql::LeggiAvanti(1, "select manca from t_txerr", {}, "prova", [](MySql::Recordset &) { return true; });
    };
    const struct {
        const char *nome;
        std::function<bool()> fallisce;
        bool attesa;
        bool interna; // inside an inner guard that commits
    } casi[] = {
        {"scrittura ignorata", scrittura, false, false},
        {"lettura ignorata", lettura, false, false},
        {"lettura in avanti ignorata", avanti, false, false},
        {"scrittura ignorata in una parte interna", scrittura, false, true},
        {"scrittura attesa", scrittura, true, false},
        {"lettura attesa", lettura, true, false},
        {"scrittura attesa in una parte interna", scrittura, true, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // Runs outside the transaction, so each case starts from a committed row 1. Afterwards "1"
        // means the work was rolled back and "7" that it was committed.
        ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_txerr"));
        ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_txerr values (1)"));
        // Shows that the body reached its end, so a false from InTransazione comes from the
        // refused commit and not from the early return.
        bool fatto = false;
        const bool ok = MySql::InTransazione(1, [&] {
            if (!MySql::EseguiQuery(1, "delete from t_txerr") ||
                !MySql::EseguiQuery(1, "insert into t_txerr values (7)"))
                return false;
            const auto parte = [&] {
                // The expectation lasts as long as this object. Held in an optional, it is created
                // only for the expected cases and ends with this lambda, before any commit.
                std::optional<MySql::ErroreAtteso> attesa;
                if (c.attesa)
                    attesa.emplace(1);
                EXPECT_FALSE(c.fallisce());
            };
            if (c.interna) {
                MySql::Transazione interna(1);
                parte();
                // The inner Commit succeeds even after an unexpected failure; the refusal surfaces
                // only at the outer end, through ok.
                EXPECT_TRUE(interna.Commit());
            } else {
                parte();
            }
            fatto = true;
            return true; // the routine forgot to look
        });
        EXPECT_TRUE(fatto);
        EXPECT_EQ(ok, c.attesa);
        if (!c.attesa) {
            // The last error now speaks of the transaction that was not completed, not of the
            // statement that caused it.
            EXPECT_TRUE(MySql::UltimoErrore.contains("non è stata completata")) << MySql::UltimoErrore.toStdString();
        }
        MySql::Recordset rs;
        // group_concat over no rows is null; ifnull turns that into an empty text, which matches
        // neither expected value.
        ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select ifnull(group_concat(id order by id),'') as ids from t_txerr"));
        EXPECT_EQ(rs.Txt("ids"), c.attesa ? "7" : "1");
        // Neither outcome may leave a transaction open, or the next case would run inside it.
        EXPECT_FALSE(MySql::TransazioneAperta(1));
    }
    // Outside a transaction a failure changes nothing for the next one.
    EXPECT_FALSE(scrittura());
    EXPECT_TRUE(MySql::InTransazione(1, [] { return MySql::EseguiQuery(1, "delete from t_txerr"); }));
}

TEST_F(MySqlRoutines, NoStatementIsSentAgainInsideATransaction)
{
    ASSERT_TRUE(MySql::EseguiQuery(1, "create table t_txlost (id int primary key) engine=innodb"));
    MySql::Transazione tx(1);
    ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_txlost values (1)"));
    killBranchConnection();
    // The server undid row 1 when the session died. Sending this insert on a new connection would
    // store row 2 without row 1, so it fails, and so does the Commit.
    EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_txlost values (2)"));
    EXPECT_FALSE(tx.Commit());
    MySql::ApriConnessione(1);
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select count(*) as n from t_txlost"));
    // A resend outside the lost transaction would have left 1 row.
    EXPECT_EQ(rs.TxtNum("n"), "0");
}

TEST(MySqlConnect, UnreachableServerFailsWithoutAMessage)
{
    zt::ScriptedPort port;
    MySql::Server = "127.0.0.1";
    MySql::Port = "1";
    MySql::Login = "x";
    MySql::DBMain = "x";
    EXPECT_FALSE(MySql::Connetti(0));
    // Connetti fails in silence and leaves the telling to its caller; the read below shows the
    // box, naming target 0.
    EXPECT_EQ(port.count("#"), 0);
    MySql::Recordset rs;
    EXPECT_FALSE(MySql::ApriRecordset(0, rs, "select 1"));
    EXPECT_TRUE(port.saw("#", "Connessione al database [0]"));
}

TEST_F(MySqlRoutines, TheExtraHistoryDatabaseOpensOnItsFirstUse)
{
    // The setting must be saved before target 3 is first used. It points at the site's own
    // database, so the read finds a cataloghi table there, with no rows, and no explicit
    // Connetti(3) is needed.
    main_prg::SalvaValoreInstallazione("storico_extra", "database", dbs()->site);
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(3, rs, "select count(*) as n from cataloghi"));
    EXPECT_EQ(rs.TxtNum("n"), "0");
    ASSERT_TRUE(MySql::ApriRecordset(3, rs, "select 2 as due"));
    EXPECT_EQ(rs.TxtNum("due"), "2");
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    // Removes the saved setting so that it does not carry over to later cases.
    QFile::remove(main_prg::FileInstallazione());
}

TEST(MySqlAccount, TheMainAccountIsReadAgainWhenIncompleteAndMustBeWhole)
{
    zt::ScriptedPort port;
    using main_prg::SalvaImpostazione;
    struct Voce {
        const char *chiave, *valore;
    };
    // Port and Pwd are saved empty on purpose: a missing port falls back to 3306 and an empty
    // password is accepted, while the other entries have to be filled.
    for (const Voce &v : {Voce{"Driver", "{D}"}, Voce{"Login", "u"}, Voce{"DBMain", "d"}, Voce{"DSNMain", "A"},
                          Voce{"Option", "3"}, Voce{"Server", "s"}, Voce{"Port", ""}, Voce{"Pwd", ""}})
        SalvaImpostazione(main_prg::AppImpostazioni, "MYSQL", v.chiave, v.valore);
    // Emptying one value in memory makes the account incomplete, which is what triggers a new read
    // of the settings.
    MySql::Server.clear();
    EXPECT_TRUE(MySql::InizializzaDsn());
    EXPECT_EQ(MySql::Driver, "{D}");
    EXPECT_EQ(MySql::DSNMain, "A");
    EXPECT_EQ(MySql::Port, "3306");
    EXPECT_EQ(MySql::Pwd, "");
    EXPECT_EQ(port.count("#"), 0);

    // A lone blank counts as missing, so the account is no longer whole. Login is emptied next to
    // force the read that finds this out.
    SalvaImpostazione(main_prg::AppImpostazioni, "MYSQL", "Option", " ");
    MySql::Login.clear();
    EXPECT_FALSE(MySql::InizializzaDsn());
    EXPECT_TRUE(port.saw("#", "Errore InizializzaDsn"));
    EXPECT_TRUE(port.saw("#", "Errore [  ]"));
}
