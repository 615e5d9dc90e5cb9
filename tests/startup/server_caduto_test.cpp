// The database server killed (SIGKILL) under the running program and started again: the program's
// connections come back by themselves, and while the server is away the operator is told so.

#include "support/LogCatturato.h"
#include "support/ProgramDb.h"
#include "support/ProxyDb.h"
#include "support/ServerProprio.h"
#include "support/SessioneUccisa.h"

#include "platform/Odbc.h"
#include "startup/MySql.h"
#include "startup/MySql_Incerto.h"

#include <QSqlQuery>
#include <QThread>
#include <optional>

class ServerCaduto : public zt::SuServerProprio<zt::ProgramDbTest> {
protected:
    void SetUp() override
    {
        SuServerProprio::SetUp();
        ASSERT_TRUE(MySql::EseguiQuery(1, "create table if not exists t_giu (id int auto_increment primary key)"));
        ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_giu"));
    }
    void TearDown() override
    {
        MySql::SogliaVerificaConnessioneMs = 10000;
        SuServerProprio::TearDown();
    }

    QString righe()
    {
        MySql::Recordset rs;
        if (!MySql::ApriRecordset(1, rs, "select count(*) as n from t_giu"))
            return "errore: " + MySql::UltimoErrore;
        return rs.TxtNum("n");
    }
};

// Each kind of statement, as the first one after the server died and came back, and as the one after
// a try made while it was away. A write sent on the dead link right away may not know whether it ran
// (the driver may say the link broke during the statement): then it is never sent again, and the
// link is reopened for the next one.
TEST_F(ServerCaduto, TheNextStatementOnceTheServerIsBackReconnects)
{
    enum Tipo { Lettura, Scrittura, ScritturaDopoUnaPausa };
    struct Caso {
        const char *nome;
        Tipo tipo;
        bool provaMentreEGiu;
        bool primaSicura; // the first statement after the restart runs
    } casi[] = {
        {"read", Lettura, false, true},
        {"write right away", Scrittura, false, false},
        {"write after a pause", ScritturaDopoUnaPausa, false, true},
        {"read tried while the server was away", Lettura, true, true},
        {"write tried while the server was away", Scrittura, true, true},
        {"write after a pause tried while the server was away", ScritturaDopoUnaPausa, true, true},
    };
    auto esegui = [](Tipo t) {
        if (t == Lettura) {
            MySql::Recordset rs;
            return MySql::ApriRecordset(1, rs, "select count(*) as n from t_giu");
        }
        MySql::SogliaVerificaConnessioneMs = t == ScritturaDopoUnaPausa ? 0 : 10000;
        return MySql::EseguiQuery(1, "insert into t_giu values ()");
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        const QString prima = righe();
        ASSERT_TRUE(server().uccidi());
        if (c.provaMentreEGiu) {
            EXPECT_FALSE(esegui(c.tipo));
            EXPECT_TRUE(port.saw("#", "E' impossibile collegarsi al server del database 127.0.0.1: il server non "
                                      "risponde"))
                << port.dump().toStdString();
            EXPECT_FALSE(port.dump().contains("sul web")) << port.dump().toStdString();
            port.clear();
        }
        ASSERT_TRUE(riavviaServer()) << server().errore().toStdString();
        const bool riuscita = esegui(c.tipo);
        if (c.primaSicura) {
            EXPECT_TRUE(riuscita) << MySql::UltimoErrore.toStdString();
        }
        EXPECT_TRUE(esegui(c.tipo)) << MySql::UltimoErrore.toStdString();
        EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
        // A write ran once for each call that said it ran, and never for one that did not.
        const int scritte = c.tipo == Lettura ? 0 : riuscita ? 2 : 1;
        EXPECT_EQ(righe(), QString::number(prima.toInt() + scritte));
    }
}

// Inside a transaction nothing is sent again: the transaction fails whole, and the statements after
// it find the server again.
TEST_F(ServerCaduto, ATransactionCutByTheServerFailsWholeAndTheNextStatementWorks)
{
    {
        MySql::Transazione tx(1);
        ASSERT_TRUE(tx.Ok());
        ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_giu values ()"));
        ASSERT_TRUE(server().uccidi());
        ASSERT_TRUE(riavviaServer()) << server().errore().toStdString();
        EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_giu values ()"));
        EXPECT_FALSE(tx.Commit());
    }
    EXPECT_EQ(righe(), "0");
    EXPECT_TRUE(MySql::EseguiQuery(1, "insert into t_giu values ()")) << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(righe(), "1");
}

// A transaction as the first thing after the server came back begins on a new connection.
TEST_F(ServerCaduto, ATransactionBeginsOnceTheServerIsBack)
{
    for (bool provaMentreEGiu : {false, true}) {
        SCOPED_TRACE(provaMentreEGiu ? "tried while the server was away" : "first thing after the restart");
        ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_giu"));
        ASSERT_TRUE(server().uccidi());
        if (provaMentreEGiu) {
            MySql::Transazione tx(1);
            EXPECT_FALSE(tx.Ok());
        }
        ASSERT_TRUE(riavviaServer()) << server().errore().toStdString();
        {
            MySql::Transazione tx(1);
            ASSERT_TRUE(tx.Ok());
            EXPECT_TRUE(MySql::EseguiQuery(1, "insert into t_giu values ()")) << MySql::UltimoErrore.toStdString();
            EXPECT_TRUE(tx.Commit());
        }
        EXPECT_EQ(righe(), "1");
    }
}

// A statement whose values do not fit its placeholders is refused here, never sent, never retried.
TEST_F(ServerCaduto, AStatementWithTheWrongValuesIsNotTakenForALostServer)
{
    zt::LogCatturato log;
    EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_giu (id) values (?)", {1, 2}));
    EXPECT_EQ(MySql::UltimoErrore, "numero di parametri errato");
    EXPECT_EQ(log.conta("tentativo"), 0) << log.testo().toStdString();
    MySql::Recordset rs;
    EXPECT_FALSE(MySql::ApriRecordset(1, rs, "select * from t_giu where id=?", {1, 2}));
    EXPECT_EQ(log.conta("Ripristino"), 0) << log.testo().toStdString();
}

// A COMMIT whose answer was lost, the server started again before the program settles it: the
// number of the old session is another workstation's by then, and its session stays; what the
// server kept decides.
class CommitPersoERiavvio : public zt::ConProxy<zt::SuServerProprio<zt::ProgramDbTest>> {
protected:
    void SetUp() override
    {
        ConProxy::SetUp();
        exec(siteDb(), "create table if not exists t_riavvio (id int primary key) engine=InnoDB");
        exec(siteDb(), "delete from t_riavvio");
    }
    void TearDown() override
    {
        QSqlDatabase::database(Altra, false).close();
        QSqlDatabase::removeDatabase(Altra);
        ConProxy::TearDown();
    }

    // The server killed and started again, then links of another workstation opened on it until one
    // has the number `id`; that one is kept.
    // `dopoUnSecondo`: once its clock has left the second it started in (the start the program knows
    // it by); else at once, as a server without much data starts again within it.
    bool riavviaEDaiIlNumero(qint64 id, bool dopoUnSecondo)
    {
        while (dopoUnSecondo && scalar(siteDb(), "select variable_value from information_schema.global_status "
                                                 "where variable_name='Uptime'")
                                        .toLongLong() < 1)
            QThread::yieldCurrentThread();
        if (!server().uccidi() || !riavviaServer())
            return false;
        for (int i = 0; i < 200; ++i) {
            QString errore;
            if (!platform::odbc::open(Altra, zt::testParams(dbs()->site), &errore)) {
                ADD_FAILURE() << errore.toStdString();
                return false;
            }
            const qint64 numero = scalar(QSqlDatabase::database(Altra, false), "select connection_id()").toLongLong();
            if (numero == id)
                return true;
            QSqlDatabase::database(Altra, false).close();
            QSqlDatabase::removeDatabase(Altra);
            if (numero > id) {
                ADD_FAILURE() << "the restarted server gave " << numero << " past " << id;
                return false;
            }
        }
        return false;
    }

    static inline const QString Altra = QStringLiteral("zt_altra_postazione");
};

TEST_F(CommitPersoERiavvio, LaSessioneCheOraHaIlVecchioNumeroRestaEIlMarcatoreDecide)
{
    using Taglio = zt::ProxyDb::Taglio;
    const struct {
        const char *caso;
        Taglio taglio;
        bool dopoUnSecondo;
        bool commit;
        const char *righe;
    } casi[] = {
        {"eseguito", Taglio::DopoIlCommit, false, true, "1"},
        {"mai arrivato, riavvio subito", Taglio::InveceDelCommit, false, false, "0"},
        {"mai arrivato, riavvio dopo un secondo", Taglio::InveceDelCommit, true, false, "0"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(instrada());
        exec(siteDb(), "delete from t_riavvio");
        zt::LogCatturato log;
        proxy.TagliaAlCommit("t_riavvio", c.taglio);
        qint64 vecchia = 0;
        bool riavviato = false;
        bool ok = false;
        {
            MySql::Transazione t(1);
            ASSERT_TRUE(t.Ok());
            ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_riavvio values (1)"));
            vecchia = zt::IdSessione(1).toLongLong();
            ASSERT_GT(vecchia, 0);
            // The server goes down and up again as the program, connected again, first asks.
            const MySql::AccertamentoDelCommit accerta(1, [&]() -> std::optional<bool> {
                if (!riavviato && !(riavviato = riavviaEDaiIlNumero(vecchia, c.dopoUnSecondo)))
                    return std::nullopt;
                MySql::Recordset rs;
                if (!MySql::ApriRecordset(1, rs, "select count(*) as n from t_riavvio where id=1"))
                    return std::nullopt;
                return rs.TxtNum("n") == u"1";
            });
            ok = t.Commit();
        }
        ASSERT_TRUE(riavviato);
        EXPECT_EQ(ok, c.commit) << log.testo().toStdString();
        EXPECT_FALSE(MySql::CommitIncerto(1)) << log.testo().toStdString();
        EXPECT_EQ(MySql::CommitPersoNonEseguito(1), !c.commit);
        {
            QSqlQuery q(QSqlDatabase::database(Altra, false));
            EXPECT_TRUE(q.exec("select connection_id()") && q.next()) << "the other workstation's session was ended\n"
                                                                      << log.testo().toStdString();
            EXPECT_EQ(q.value(0).toLongLong(), vecchia);
        }
        EXPECT_EQ(scalar(siteDb(), "select count(*) from t_riavvio"), c.righe);
        QSqlDatabase::database(Altra, false).close();
        QSqlDatabase::removeDatabase(Altra);
    }
}
