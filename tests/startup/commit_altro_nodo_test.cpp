// A COMMIT whose answer is lost on the first node of a cluster of its own, left at the server's
// default (a read does not wait for the other nodes' transactions: wsrep_sync_wait=0) where the
// program's own links read causally all the same, the program's link moving to the second node (support/ProxyDb.h in
// front of the first): the marker read there waits until the node has applied what the cluster certified; a marker not
// seen is "not done" only once the old session is known ended, on its own node or with that node gone from the cluster;
// a server that answers at the first node's address but is another is never asked about it. Runs under scripts/test
// --cluster.

#include "support/ClusterProprio.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"
#include "support/ProxyDb.h"

#include "import/run/Importazione_InCorso.h"
#include "platform/Odbc.h"
#include "startup/MySql.h"
#include "startup/MySql_Incerto.h"
#include "startup/main_prg_Globali.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <optional>
#include <thread>
#include <utility>

namespace {

using Taglio = zt::ProxyDb::Taglio;

class CommitSuUnAltroNodo : public zt::ConProxySuNodi<zt::SuClusterProprio<zt::ProgramDbTest>> {
protected:
    void SetUp() override
    {
        ConProxySuNodi::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        attesa_ = std::exchange(MySql::AttesaSessioneMs, 10000);
        for (int n = 1; n <= 3; ++n)
            exec(nodo(n), "set global wsrep_sync_wait=0");
        // The program's links opened anew, at that default: they read causally all the same.
        ASSERT_TRUE(instrada());
        ASSERT_EQ(scalar(MySql::Connessione(1), "select @@session.wsrep_sync_wait"), "1");
        exec(siteDb(), "drop table if exists t_dubbio");
        exec(siteDb(), "drop table if exists t_dubbio_righe");
        exec(siteDb(), "create table t_dubbio (id int primary key) engine=InnoDB");
        exec(siteDb(), "create table t_dubbio_righe (id int primary key) engine=InnoDB");
    }
    void TearDown() override
    {
        MySql::AttesaSessioneMs = attesa_;
        for (int n = 1; n <= 3; ++n) {
            const QString nome = "zt_nodo_" + QString::number(n);
            QSqlDatabase::database(nome, false).close();
            QSqlDatabase::removeDatabase(nome);
        }
        if (!IsSkipped() && cluster().riavviaUccisi())
            dbs()->forgetConnections();
        ConProxySuNodi::TearDown();
    }

    // A link of the test to node `n` (1 to 3), reading what the cluster certified.
    QSqlDatabase nodo(int n)
    {
        const QString nome = "zt_nodo_" + QString::number(n);
        if (QSqlDatabase::contains(nome) && QSqlDatabase::database(nome, false).isOpen())
            return QSqlDatabase::database(nome, false);
        platform::odbc::Params p = zt::testParams(dbs()->site);
        p.port = cluster().porta(n);
        QString errore;
        EXPECT_TRUE(platform::odbc::open(nome, p, &errore)) << errore.toStdString();
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        QSqlQuery(db).exec("set session wsrep_sync_wait=1");
        return db;
    }

    // The transaction of the cases: the marker row 1 and `altre` rows beside it; the forwarder cuts its
    // COMMIT as `taglio` says. What Commit() answered.
    bool transazione(Taglio taglio, bool poiChiudi, int altre = 0)
    {
        proxy.TagliaAlCommit("t_dubbio", taglio, poiChiudi);
        MySql::Transazione t(1);
        EXPECT_TRUE(t.Ok());
        EXPECT_TRUE(MySql::EseguiQuery(1, "insert into t_dubbio values (1)"));
        if (altre > 0) {
            EXPECT_TRUE(
                MySql::EseguiQuery(1, "insert into t_dubbio_righe select seq from seq_1_to_" + QString::number(altre)));
        }
        const MySql::AccertamentoDelCommit accerta(1, [] {
            MySql::Recordset rs;
            if (!MySql::ApriRecordset(1, rs, "select count(*) as n from t_dubbio where id=1"))
                return std::optional<bool>();
            return std::optional<bool>(rs.TxtNum("n") == u"1");
        });
        return t.Commit();
    }

    QString marcatore(int n) { return scalar(nodo(n), "select count(*) from t_dubbio"); }

    int attesa_ = 0;
};

// Performed on the first node, its answer lost: the second node applies its many rows a moment
// later, and the marker read there waits for them.
TEST_F(CommitSuUnAltroNodo, IlMarcatoreSiLeggeDopoCioCheIlClusterHaCertificato)
{
    proxy.RifiutaDopoIlTaglio(1);
    zt::LogCatturato log;
    EXPECT_TRUE(transazione(Taglio::DopoIlCommit, false, 50000)) << log.testo().toStdString();
    EXPECT_FALSE(MySql::CommitIncerto(1));
    EXPECT_EQ(cluster().nodoDi(MySql::Connessione(1)), 2);
    EXPECT_EQ(marcatore(2), "1");
    // The link the program moved to reads causally too.
    EXPECT_EQ(scalar(MySql::Connessione(1), "select @@session.wsrep_sync_wait"), "1");
}

// Never sent, the first node then killed: the second node, once the cluster has let the first go,
// knows that nothing of it will come.
TEST_F(CommitSuUnAltroNodo, UnNodoUscitoDalClusterNonRegistraPiuNulla)
{
    std::atomic<bool> ucciso{false};
    std::thread uccisore([&] {
        while (proxy.Tagli() == 0)
            QThread::msleep(10);
        ucciso = cluster().uccidi(1);
    });
    zt::LogCatturato log;
    const bool ok = transazione(Taglio::InveceDelCommit, true);
    uccisore.join();
    ASSERT_TRUE(ucciso);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(MySql::CommitIncerto(1)) << log.testo().toStdString();
    EXPECT_TRUE(MySql::CommitPersoNonEseguito(1));
    EXPECT_EQ(marcatore(2), "0");
}

// On its way to the first node, whose address another node answers now: that one's sessions are not
// the old one's, and the COMMIT that lands a moment later is not taken as never done; read again once
// the program stops waiting for the old session, it is found done.
TEST_F(CommitSuUnAltroNodo, UnAltroServerAllIndirizzoDelNodoNonDiceNulla)
{
    proxy.RifiutaDopoIlTaglio(1);
    proxy.InoltraDopoIlTaglio(cluster().porta(3));
    // Lands well after the first read on the second node, well before the program stops waiting.
    proxy.RitardaIlCommit(4000);
    zt::LogCatturato log;
    EXPECT_TRUE(transazione(Taglio::CommitInRitardo, false)) << log.testo().toStdString();
    EXPECT_FALSE(MySql::CommitIncerto(1)) << log.testo().toStdString();
    EXPECT_FALSE(MySql::CommitPersoNonEseguito(1));
    EXPECT_TRUE(log.contiene("il lavoro della transazione risulta registrato")) << log.testo().toStdString();
    EXPECT_EQ(marcatore(1), "1");
}

// The next start on the second node finds the mark of an import whose copy the first node committed
// a moment ago: the copy is counted once the node has applied it, and the run is not undone under it.
TEST_F(CommitSuUnAltroNodo, LaRipresaDiUnImportazioneContaLaCopiaCertificata)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    main_prg::DirIN = cartella.path() + "/";
    main_prg::id_macchina = "7";
    exec(siteDb(), "delete from letture");
    exec(siteDb(), "delete from caricofile");
    exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome) values (7, 5, "
                   "'GIRO.TXT')");
    importazione::ImportazioneInCorso c;
    c.numero = 5;
    c.file = {7};
    ASSERT_TRUE(importazione::SegnaImportazioneInCorso(c));
    MySql::Server = qEnvironmentVariable("ZUX_TEST_DB_NODES").section(',', 1, 1);
    ASSERT_TRUE(MySql::Connetti(1));
    ASSERT_EQ(cluster().nodoDi(MySql::Connessione(1)), 2);
    exec(nodo(1), "insert into letture (progressivo, indice_file, sequenza) select 5, 7, seq from seq_1_to_50000");
    QString log;
    ASSERT_TRUE(importazione::RipristinaImportazioneInterrotta(&log));
    EXPECT_FALSE(log.contains("annullata")) << log.toStdString();
    EXPECT_EQ(scalar(nodo(1), "select count(*) from caricofile where caricofile_id=7"), "1");
    EXPECT_EQ(scalar(nodo(1), "select count(*) from letture"), "50000");
    importazione::TogliImportazioneInCorso();
}

} // namespace
