// The program's link to the database broken by a forwarder between the two (support/ProxyDb.h): a
// COMMIT whose answer is lost is settled by what the transaction wrote, read again once the old
// session has left the server; a read inside a transaction whose link broke does not go on without it.

#include "support/LogCatturato.h"
#include "support/ProgramDb.h"
#include "support/ProxyDb.h"

#include "platform/Odbc.h"
#include "startup/MySql.h"
#include "startup/MySql_Incerto.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <functional>
#include <optional>
#include <utility>

namespace {

using Taglio = zt::ProxyDb::Taglio;

class CollegamentoPerso : public zt::ConProxy<zt::ProgramDbTest> {
protected:
    void SetUp() override
    {
        ConProxy::SetUp();
        exec(siteDb(), "drop table if exists t_dubbio");
        exec(siteDb(), "create table t_dubbio (id int primary key) engine=InnoDB");
    }

    QString righe() { return scalar(siteDb(), "select ifnull(group_concat(id order by id), '') from t_dubbio"); }
};

// The marker of the transaction below: its row, read on the program's link.
std::optional<bool> rigaScritta()
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, "select count(*) as n from t_dubbio where id=1"))
        return std::nullopt;
    return rs.TxtNum("n") == u"1";
}

TEST_F(CollegamentoPerso, UnCommitSenzaRispostaSiDecideDaCioCheLaTransazioneHaScritto)
{
    const struct {
        const char *caso;
        Taglio taglio;
        bool conAccertamento, serverVia;
        bool commit, incerto;
        const char *righe;
    } casi[] = {
        {"eseguito, accertato", Taglio::DopoIlCommit, true, false, true, false, "1"},
        {"non eseguito, accertato", Taglio::InveceDelCommit, true, false, false, false, ""},
        {"eseguito, senza chi lo accerti", Taglio::DopoIlCommit, false, false, false, true, "1"},
        {"eseguito, il server poi non risponde", Taglio::DopoIlCommit, true, true, false, true, "1"},
        // Still on its way when the program asks: the old session is ended first, the COMMIT never lands.
        {"in ritardo sul server", Taglio::CommitInRitardo, true, false, false, false, ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        exec(siteDb(), "delete from t_dubbio");
        zt::LogCatturato log;
        const int prima = proxy.Tagli();
        proxy.TagliaAlCommit("t_dubbio", c.taglio, c.serverVia);
        bool ok = false;
        {
            MySql::Transazione t(1);
            ASSERT_TRUE(t.Ok());
            ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_dubbio values (1)"));
            const MySql::AccertamentoDelCommit accerta(1, c.conAccertamento ? MySql::Accertamento(rigaScritta)
                                                                            : MySql::Accertamento());
            ok = t.Commit();
        }
        EXPECT_EQ(proxy.Tagli(), prima + 1);
        EXPECT_EQ(ok, c.commit) << log.testo().toStdString();
        EXPECT_EQ(MySql::CommitIncerto(1), c.incerto);
        if (c.taglio == Taglio::CommitInRitardo)
            QThread::msleep(1500); // past the delayed COMMIT
        EXPECT_EQ(righe(), QString(c.righe));
        proxy.Riapri();
        // The next statements work on a link of their own, outside any transaction.
        ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_dubbio values (9)")) << MySql::UltimoErrore.toStdString();
        EXPECT_TRUE(righe().endsWith("9"));
        EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    }
}

// The old session not known to be gone (the server would not list its sessions): the marker is read
// once more after the wait, and what is not there even then is still not known to be undone.
TEST_F(CollegamentoPerso, DopoLAttesaDellaVecchiaSessioneIlMarcatoreSiRilegge)
{
    const struct {
        const char *caso;
        bool arrivaNellAttesa; // the transaction's work shows up while the old session is awaited
        bool commit, incerto;
        const char *righe;
    } casi[] = {
        {"arriva nell'attesa", true, true, false, "1"},
        {"non arriva", false, false, true, ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        exec(siteDb(), "delete from t_dubbio");
        zt::LogCatturato log;
        proxy.TagliaAlCommit("t_dubbio", Taglio::InveceDelCommit);
        bool ok = false;
        {
            MySql::Transazione t(1);
            ASSERT_TRUE(t.Ok());
            ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_dubbio values (1)"));
            // How the program looks for the old session on the server.
            const QString elenco = QStringLiteral("select count(*) from information_schema.processlist");
            if (c.arrivaNellAttesa) {
                proxy.PrimaDellIstruzione(elenco, [this] {
                    const QString nome = QStringLiteral("zt_lavoro_in_ritardo");
                    {
                        QString errore;
                        ASSERT_TRUE(platform::odbc::open(nome, zt::testParams(dbs()->site), &errore))
                            << errore.toStdString();
                        QSqlQuery q(QSqlDatabase::database(nome));
                        EXPECT_TRUE(q.exec("insert into t_dubbio values (1)")) << q.lastError().text().toStdString();
                    }
                    QSqlDatabase::removeDatabase(nome);
                });
            }
            proxy.RispondiConErrore(
                elenco, 1227, "42000",
                "Access denied; you need (at least one of) the PROCESS privilege(s) for this operation");
            const MySql::AccertamentoDelCommit accerta(1, rigaScritta);
            ok = t.Commit();
        }
        EXPECT_EQ(ok, c.commit) << log.testo().toStdString();
        EXPECT_EQ(MySql::CommitIncerto(1), c.incerto) << log.testo().toStdString();
        EXPECT_FALSE(MySql::CommitPersoNonEseguito(1));
        EXPECT_EQ(righe(), QString(c.righe));
    }
}

// The link broken under a transaction: its next read fails, and neither it nor what follows is sent
// on a new link outside the transaction, where it would be committed on its own.
TEST_F(CollegamentoPerso, UnaLetturaInUnaTransazioneSenzaCollegamentoNonVaAvanti)
{
    {
        MySql::Transazione t(1);
        ASSERT_TRUE(t.Ok());
        ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_dubbio values (1)"));
        proxy.Chiudi();
        proxy.Riapri();
        MySql::Recordset rs;
        EXPECT_FALSE(MySql::ApriRecordset(1, rs, "select count(*) as n from t_dubbio"));
        EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_dubbio values (2)"));
        EXPECT_FALSE(t.Commit());
    }
    EXPECT_EQ(righe(), "");
    ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_dubbio values (3)")) << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(righe(), "3");
}

// The check of a link idle for a while answered with an error: the server answered, the link is alive.
// A cluster node refuses it after undoing the transaction for another node's, or after waiting in vain
// for another node's transaction; the transaction goes on and meets that itself, never an outage.
TEST_F(CollegamentoPerso, UnaVerificaRifiutataDalServerNonEUnGuasto)
{
    const struct {
        int codice;
        const char *sqlstate, *testo;
    } casi[] = {
        {1205, "HY000", "Lock wait timeout exceeded; try restarting transaction"},
        {1213, "40001", "Deadlock found when trying to get lock; try restarting transaction"},
    };
    const int soglia = std::exchange(MySql::SogliaVerificaConnessioneMs, 0);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        exec(siteDb(), "delete from t_dubbio");
        port.clear();
        main_prg::CorsaUnMessaggio corsa;
        {
            MySql::Transazione t(1);
            ASSERT_TRUE(t.Ok());
            proxy.RispondiConErrore("select 1", c.codice, c.sqlstate, c.testo);
            EXPECT_TRUE(MySql::EseguiQuery(1, "insert into t_dubbio values (1)")) << MySql::UltimoErrore.toStdString();
            EXPECT_TRUE(t.Commit()) << MySql::UltimoErrore.toStdString();
        }
        EXPECT_FALSE(corsa.ServerPerso());
        EXPECT_EQ(righe(), "1");
        EXPECT_EQ(port.count("#") + port.count("!"), 0) << port.dump().toStdString();
    }
    MySql::SogliaVerificaConnessioneMs = soglia;
}

// The server away during a long run (an import, an export, a reservation): whichever statement
// finds it out, the run knows; no box of the statement's own is shown and the run's later errors are
// kept back, so that the run tells the outage once, in its own words, or, when it does not, its end
// tells it with what was kept back.
TEST_F(CollegamentoPerso, UnaCorsaDiceUnaVoltaCheIlServerNonRisponde)
{
    // What the run does; the link is cut where `taglia` is called. False: it did not get done.
    using Lavoro = std::function<bool(const std::function<void()> &taglia)>;
    const auto inTransazione = [](bool finoAlCommit) {
        return [finoAlCommit](const std::function<void()> &taglia) {
            MySql::Transazione t(1);
            if (!t.Ok() || !MySql::EseguiQuery(1, "insert into t_dubbio values (1)"))
                return false;
            taglia();
            return finoAlCommit ? t.Commit() : MySql::EseguiQuery(1, "insert into t_dubbio values (2)");
        };
    };
    const struct {
        const char *caso;
        Lavoro lavoro;
        bool racconta; // the run tells the outage itself
    } casi[] = {
        {"una lettura",
         [](const std::function<void()> &taglia) {
             taglia();
             MySql::Recordset rs;
             return MySql::ApriRecordset(1, rs, "select count(*) from t_dubbio");
         },
         true},
        {"una scrittura",
         [](const std::function<void()> &taglia) {
             taglia();
             return MySql::EseguiQuery(1, "insert into t_dubbio values (5)");
         },
         true},
        {"una transazione che non comincia",
         [](const std::function<void()> &taglia) {
             taglia();
             MySql::Transazione t(1);
             return t.Ok();
         },
         true},
        {"una scrittura in una transazione", inTransazione(false), true},
        {"il commit di una transazione", inTransazione(true), true},
        {"una corsa che non lo racconta",
         [](const std::function<void()> &taglia) {
             taglia();
             return MySql::EseguiQuery(1, "insert into t_dubbio values (7)");
         },
         false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        port.clear();
        {
            main_prg::CorsaUnMessaggio corsa;
            EXPECT_FALSE(c.lavoro([this] { proxy.Chiudi(); }));
            EXPECT_TRUE(corsa.ServerPerso());
            main_prg::MostraMessaggio("#", "Prova", "un errore dopo il guasto");
            if (c.racconta)
                corsa.DiciServerNonRisponde("Prova", "la prova si è fermata.");
        }
        EXPECT_EQ(port.count("#") + port.count("!"), 1) << port.dump().toStdString();
        EXPECT_EQ(port.lastMessageText(), c.racconta ? "Il server del database non risponde: la prova si è fermata."
                                                     : "Il server del database non risponde: l'operazione si è "
                                                       "fermata.\r\n\r\nun errore dopo il guasto");
        proxy.Riapri();
        // Outside a run a statement that finds the server away says so itself, as it always did.
        port.clear();
        proxy.Chiudi();
        EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_dubbio values (8)"));
        EXPECT_TRUE(port.saw("#", "E' impossibile collegarsi al server del database")) << port.dump().toStdString();
        proxy.Riapri();
        ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_dubbio")) << MySql::UltimoErrore.toStdString();
    }
}

// Runs inside a run are part of it: whichever of them meets the outage, and whichever tells it, the
// operator gets one message, and the log names the outage once.
TEST_F(CollegamentoPerso, UnaCorsaDentroUnaCorsaNeFaParte)
{
    const auto guasto = [this] {
        proxy.Chiudi();
        EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_dubbio values (1)"));
        EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_dubbio values (2)"));
    };
    const struct {
        const char *caso;
        bool primaDellInterna; // the outage met before the inner run begins
        bool raccontaLInterna, raccontaLEsterna;
        const char *messaggio;
    } casi[] = {
        {"nell'interna, lo racconta l'esterna", false, false, true,
         "Il server del database non risponde: l'esterna si è fermata."},
        {"nell'interna, lo raccontano tutte e due", false, true, true,
         "Il server del database non risponde: l'interna si è fermata."},
        {"prima dell'interna, lo racconta l'interna", true, true, false,
         "Il server del database non risponde: l'interna si è fermata."},
        {"nell'interna, nessuna lo racconta", false, false, false,
         "Il server del database non risponde: l'operazione si è fermata.\r\n\r\nun errore dopo l'interna"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        port.clear();
        zt::LogCatturato log;
        {
            main_prg::CorsaUnMessaggio esterna;
            if (c.primaDellInterna)
                guasto();
            {
                main_prg::CorsaUnMessaggio interna;
                if (!c.primaDellInterna)
                    guasto();
                EXPECT_TRUE(interna.ServerPerso());
                if (c.raccontaLInterna)
                    interna.DiciServerNonRisponde("Interna", "l'interna si è fermata.");
            }
            EXPECT_TRUE(esterna.ServerPerso());
            main_prg::MostraMessaggio("#", "Prova", "un errore dopo l'interna");
            if (c.raccontaLEsterna)
                esterna.DiciServerNonRisponde("Esterna", "l'esterna si è fermata.");
        }
        EXPECT_EQ(port.count("#") + port.count("!"), 1) << port.dump().toStdString();
        EXPECT_EQ(port.lastMessageText(), c.messaggio);
        EXPECT_EQ(log.conta("non risponde durante l'operazione"), 1) << log.testo().toStdString();
        proxy.Riapri();
        ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_dubbio")) << MySql::UltimoErrore.toStdString();
    }
}

// Only the outage is told once, and only in a run: a statement the server refused is the run's own
// error and shows as before, and after an outage a question is still asked and a notice still shown.
TEST_F(CollegamentoPerso, InUnaCorsaCioCheNonEIlGuastoArrivaAllOperatore)
{
    exec(siteDb(), "insert into t_dubbio values (1)");
    const struct {
        const char *caso;
        std::function<bool()> istruzione;
        bool box; // the statement shows its own box
    } rifiutate[] = {
        {"una lettura",
         [] {
             MySql::Recordset rs;
             return MySql::ApriRecordset(1, rs, "select nessuna from t_dubbio");
         },
         true},
        {"una scrittura", [] { return MySql::EseguiQuery(1, "insert into t_dubbio values (1)"); }, false},
        {"una scrittura in una transazione",
         [] {
             MySql::Transazione t(1);
             return t.Ok() && MySql::EseguiQuery(1, "insert into t_dubbio values (1)") && t.Commit();
         },
         false},
    };
    for (const auto &c : rifiutate) {
        SCOPED_TRACE(c.caso);
        port.clear();
        {
            main_prg::CorsaUnMessaggio corsa;
            EXPECT_FALSE(c.istruzione());
            EXPECT_FALSE(corsa.ServerPerso());
            main_prg::MostraMessaggio("!", "Prova", "un avviso della corsa");
        }
        EXPECT_EQ(port.saw("#", "Il database non ha eseguito l'istruzione"), c.box) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("!", "un avviso della corsa")) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("#", "Il server del database non risponde")) << port.dump().toStdString();
    }

    // Outside a run the statement's own box tells the outage, and no run is said to have met it.
    port.clear();
    zt::LogCatturato log;
    proxy.Chiudi();
    EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_dubbio values (2)"));
    EXPECT_TRUE(port.saw("#", "E' impossibile collegarsi al server del database")) << port.dump().toStdString();
    EXPECT_FALSE(log.contiene("non risponde durante l'operazione")) << log.testo().toStdString();

    port.clear();
    {
        main_prg::CorsaUnMessaggio corsa;
        EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_dubbio values (2)"));
        EXPECT_TRUE(corsa.ServerPerso());
        port.answerYes();
        EXPECT_TRUE(main_prg::MostraMessaggio("?", "Prova", "Proseguire?"));
        main_prg::MostraMessaggio("", "Prova", "una notizia della corsa");
        corsa.DiciServerNonRisponde("Prova", "la prova si è fermata.");
    }
    EXPECT_TRUE(port.saw("?", "Proseguire?")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("", "una notizia della corsa")) << port.dump().toStdString();
    EXPECT_EQ(port.count("#") + port.count("!"), 1) << port.dump().toStdString();
}

} // namespace
