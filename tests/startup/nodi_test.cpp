// The server setting as a list of nodes: the program connects to the first that answers and, when
// its node goes away, moves to the next one.
#include "support/ClusterProprio.h"
#include "support/LocalServer.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"

#include "startup/MySql.h"
#include "startup/MySql_Nodi.h"

#include <QSqlQuery>
#include <functional>

namespace {

TEST(Nodi, TheServerSettingNamesItsNodesInOrder)
{
    struct Caso {
        const char *server, *atteso;
    } casi[] = {
        {"db1", "db1:3306"},
        {"db1:3307", "db1:3307"},
        {"db1, db2:3310 ,db3", "db1:3306|db2:3310|db3:3306"},
        {"10.0.0.1:3306,,10.0.0.2", "10.0.0.1:3306|10.0.0.2:3306"},
        {"[::1]:3307,[fe80::2]", "::1:3307|fe80::2:3306"},
        {"::1", "::1:3306"},
        {"", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.server);
        QStringList nodi;
        for (const MySql::Nodo &n : MySql::NodiDelServer(QString::fromUtf8(c.server), "3306"))
            nodi << n.host + ":" + n.porta;
        EXPECT_EQ(nodi.join('|'), QString::fromUtf8(c.atteso));
    }
}

using NodiServer = zt::ProgramDbTest;

QString portaDelServer(int target)
{
    MySql::Recordset rs;
    return MySql::ApriRecordset(target, rs, "select @@port as p") ? rs.TxtNum("p") : QString();
}

TEST_F(NodiServer, TheFirstNodeThatAnswersIsTakenAndEveryFailureIsNamed)
{
    const QString vivo = zt::TestServer::get().port;
    const QString morto = QString::number(zt::unusedPort());
    zt::LogCatturato log;
    MySql::Server = "127.0.0.1:" + morto + ",127.0.0.1:" + vivo;
    ASSERT_TRUE(MySql::Connetti(0));
    ASSERT_TRUE(MySql::Connetti(1));
    EXPECT_EQ(portaDelServer(1), vivo);
    EXPECT_TRUE(log.contiene("Connessione al nodo 127.0.0.1:" + vivo)) << log.testo().toStdString();
    // The node that answered is tried first from then on: no new line.
    log.svuota();
    ASSERT_TRUE(MySql::Connetti(1));
    EXPECT_FALSE(log.contiene("Connessione al nodo")) << log.testo().toStdString();

    MySql::Server = "127.0.0.1:" + morto + ",127.0.0.1:" + QString::number(zt::unusedPort());
    EXPECT_FALSE(MySql::Connetti(1));
    const QString secondo = MySql::Server.section(',', 1);
    EXPECT_TRUE(log.contiene("127.0.0.1:" + morto + " ") && log.contiene(secondo + " ")) << log.testo().toStdString();
}

// A read that waited for a row another session holds is told as the lock it met, on a cluster node
// that is in step with the others too.
TEST_F(NodiServer, AReadThatWaitedForALockIsToldAsTheLock)
{
    exec(siteDb(), "create table t_blocco (id int primary key)");
    exec(siteDb(), "insert into t_blocco values (1)");
    QSqlDatabase altra = siteDb();
    exec(altra, "set autocommit=0");
    exec(altra, "select id from t_blocco where id = 1 for update");
    {
        MySql::Transazione t(1);
        ASSERT_TRUE(t.Ok());
        ASSERT_TRUE(MySql::EseguiQuery(1, "set session innodb_lock_wait_timeout=1"));
        MySql::Recordset rs;
        EXPECT_FALSE(MySql::ApriRecordset(1, rs, "select id from t_blocco where id = 1 for update"));
    }
    exec(altra, "rollback");
    exec(altra, "set autocommit=1");
    EXPECT_TRUE(port.dump().contains("[1205] attesa troppo lunga di righe bloccate")) << port.dump().toStdString();
    EXPECT_FALSE(port.dump().contains("in ritardo")) << port.dump().toStdString();
}

// On a cluster of its own (scripts/test --cluster): a node killed under the program.
using NodiCluster = zt::SuClusterProprio<zt::ProgramDbTest>;

TEST_F(NodiCluster, WhenItsNodeIsKilledTheProgramGoesOnOnTheNext)
{
    EXPECT_EQ(portaDelServer(1), cluster().porta(1));
    ASSERT_TRUE(MySql::EseguiQuery(1, "insert into caricofile (caricofile_nome) values ('prima')"));

    ASSERT_TRUE(cluster().uccidi(1));
    // The next statement finds the link lost and opens it on the next node, which holds the row.
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select count(*) as n from caricofile where caricofile_nome = 'prima'"));
    EXPECT_EQ(rs.TxtNum("n"), "1");
    EXPECT_EQ(portaDelServer(1), cluster().porta(2));
    EXPECT_TRUE(MySql::EseguiQuery(1, "insert into caricofile (caricofile_nome) values ('dopo')"));
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();

    // Back in the cluster, the first node has what was written meanwhile.
    ASSERT_TRUE(cluster().riavvia(1));
    dbs()->forgetConnections();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile where caricofile_nome in ('prima', 'dopo')"), "2");
}

// At a default where a read on one node does not wait for what the others certified, every link of
// the program, its own connections and those opened apart, reads causally: a workstation sees at once
// what another just wrote on another node.
TEST_F(NodiCluster, TheProgramsLinksReadWhatTheClusterCertified)
{
    // On the node the program works on: its links open there again.
    exec(MySql::Connessione(1), "set global wsrep_sync_wait=0");
    ASSERT_TRUE(MySql::Connetti(0));
    ASSERT_TRUE(MySql::Connetti(1));
    QString errore;
    ASSERT_TRUE(MySql::ConnettiAParte(1, "zt_a_parte", errore)) << errore.toStdString();
    for (const QSqlDatabase &db :
         {MySql::Connessione(0), MySql::Connessione(1), QSqlDatabase::database("zt_a_parte")}) {
        SCOPED_TRACE(db.connectionName().toStdString());
        EXPECT_EQ(scalar(db, "select concat(@@global.wsrep_sync_wait, '/', @@session.wsrep_sync_wait)"), "0/1");
    }
    // And the one-pass reads' connection of its own.
    QString letto;
    ASSERT_TRUE(MySql::LeggiAvanti(1, "select concat(@@global.wsrep_sync_wait, '/', @@session.wsrep_sync_wait)", {},
                                   "nel test", [&](MySql::Recordset &rs) {
                                       letto = rs.Txt(0);
                                       return true;
                                   }));
    EXPECT_EQ(letto, "0/1");
    // A recordset of tables alone reads on that connection too.
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs,
                                     "select concat(@@global.wsrep_sync_wait, '/', @@session.wsrep_sync_wait) as s", {},
                                     MySql::Origine::Tabelle));
    EXPECT_EQ(rs.Txt("s"), "0/1");
    QSqlDatabase::database("zt_a_parte").close();
    QSqlDatabase::removeDatabase("zt_a_parte");
    exec(MySql::Connessione(1), "set global wsrep_sync_wait=1");
}

// A node behind the others (here it stops applying what they certify): a read there waits for it, as
// every read of the program does, and gives up with the server's "Lock wait timeout exceeded"
// though no lock is involved. The program tells it as the node's lag, on either of the target's
// connections.
TEST_F(NodiCluster, AReadThatGaveUpWaitingForItsNodeIsToldAsTheNodesLag)
{
    // Back on the first node, which an earlier test may have left for another.
    MySql::DimenticaNodoPreferito(MySql::Server);
    ASSERT_TRUE(MySql::Connetti(1));
    ASSERT_EQ(portaDelServer(1), cluster().porta(1));
    QSqlDatabase primo = siteDb();
    ASSERT_EQ(cluster().nodoDi(primo), 1);
    platform::odbc::Params p = zt::testParams(dbs()->site);
    p.port = cluster().porta(2);
    QString errore;
    ASSERT_TRUE(platform::odbc::open("zt_secondo_nodo", p, &errore)) << errore.toStdString();
    QSqlDatabase secondo = QSqlDatabase::database("zt_secondo_nodo", false);
    exec(primo, "set global wsrep_provider_options='repl.causal_read_timeout=PT2S'");
    exec(primo, "flush tables with read lock");
    exec(secondo, "insert into caricofile (caricofile_nome) values ('in ritardo')");
    const std::function<bool()> letture[] = {
        [] {
            MySql::Recordset rs;
            return MySql::ApriRecordset(1, rs, "select count(*) as n from caricofile");
        },
        [] {
            return MySql::LeggiAvanti(1, "select * from caricofile", {}, "nel test",
                                      [](MySql::Recordset &) { return true; });
        },
    };
    for (const auto &leggi : letture) {
        port.clear();
        EXPECT_FALSE(leggi());
        EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
        EXPECT_TRUE(port.dump().contains("in ritardo sugli altri nodi")) << port.dump().toStdString();
        EXPECT_FALSE(port.dump().contains("Lock wait")) << port.dump().toStdString();
    }
    exec(primo, "unlock tables");
    exec(primo, "set global wsrep_provider_options='repl.causal_read_timeout=PT30S'");
    MySql::Recordset rs;
    ASSERT_TRUE(
        MySql::ApriRecordset(1, rs, "select count(*) as n from caricofile where caricofile_nome = 'in ritardo'"));
    EXPECT_EQ(rs.TxtNum("n"), "1");
    secondo.close();
    secondo = {};
    QSqlDatabase::removeDatabase("zt_secondo_nodo");
}

} // namespace
