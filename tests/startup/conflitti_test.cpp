// A transaction that meets another workstation's (error 1213: a deadlock on one server, a
// certification failure or a brute-force abort on a cluster): what it wrote after the conflict is
// never committed, the link is back in autocommit after a failed commit, a transaction the server
// undid behind the program's back is not committed as done, and InTransazione begins the work again
// from its first read.

#include "support/AltraTransazione.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"
#include "support/ProxyDb.h"

#include "platform/Odbc.h"
#include "startup/MySql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <memory>

namespace {

class Conflitti : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), "drop table if exists t_conflitto");
        exec(siteDb(), "create table t_conflitto (id int primary key, v int) engine=InnoDB");
        QStringList righe;
        for (int i = 1; i <= 100; ++i)
            righe << QString("(%1, 0)").arg(i);
        exec(siteDb(), "insert into t_conflitto values " + righe.join(','));
    }

    // Another workstation's link to the branch database: on a cluster on another node than the program's.
    QSqlDatabase altra(const QString &nome)
    {
        platform::odbc::Params p = dbs()->params(dbs()->site);
        const QStringList nodi = qEnvironmentVariable("ZUX_TEST_DB_NODES").split(',', Qt::SkipEmptyParts);
        if (nodi.size() > 1)
            p.port = nodi[1].section(':', 1);
        QString errore;
        EXPECT_TRUE(platform::odbc::open(nome, p, &errore)) << errore.toStdString();
        return QSqlDatabase::database(nome);
    }
};

// Another workstation holding rows 2 to 100, which then asks for row 1 while the program waits for
// row 2: the server rolls the program's smaller transaction back (error 1213).
std::unique_ptr<zt::AltraTransazione> stallo(const platform::odbc::Params &p)
{
    auto altra = std::make_unique<zt::AltraTransazione>(p, QStringList{"update t_conflitto set v=2 where id>=2"},
                                                        QStringList{"update t_conflitto set v=2 where id=1"},
                                                        1500); // the program now waits for row 2
    altra->AvviaEAttendi();
    return altra;
}

TEST_F(Conflitti, WhatATransactionWritesAfterItsConflictIsNeverCommitted)
{
    zt::LogCatturato log;
    MySql::Transazione t(1);
    ASSERT_TRUE(t.Ok());
    ASSERT_TRUE(MySql::EseguiQuery(1, "update t_conflitto set v=1 where id=1"));
    const auto altro = stallo(dbs()->params(dbs()->site));
    ASSERT_TRUE(altro->presi) << altro->errore.toStdString();
    EXPECT_FALSE(MySql::EseguiQuery(1, "update t_conflitto set v=1 where id=2"));
    EXPECT_TRUE(MySql::UltimoConflitto(1));
    // The server rolled the transaction back: this row would land in a transaction of its own.
    EXPECT_TRUE(MySql::EseguiQuery(1, "insert into t_conflitto values (500, 5)"));
    EXPECT_FALSE(t.Commit());
    EXPECT_EQ(MySql::UltimoErrore, "conflitto con un'altra postazione");
    altro->wait();
    EXPECT_TRUE(altro->finita) << altro->errore.toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from t_conflitto where id=500"), "0");
    EXPECT_EQ(scalar(siteDb(), "select sum(v) from t_conflitto"), "200"); // the other's, whole
    EXPECT_TRUE(log.contiene("annullata dal server per un conflitto con un'altra postazione"))
        << log.testo().toStdString();
}

TEST_F(Conflitti, TheWorkBegunAgainAfterAConflictReadsAnewWhatItDecidesFrom)
{
    int giri = 0;
    QString visto;
    std::unique_ptr<zt::AltraTransazione> altro;
    const bool ok = MySql::InTransazione(1, [&] {
        ++giri;
        MySql::Recordset rs;
        // The row the other workstation asks for last, held from here on.
        if (!MySql::ApriRecordset(1, rs, "select v from t_conflitto where id=1 for update"))
            return false;
        visto = rs.TxtNum("v");
        if (giri == 1)
            altro = stallo(dbs()->params(dbs()->site));
        return MySql::EseguiQuery(1, "update t_conflitto set v=v+10 where id=2");
    });
    ASSERT_TRUE(altro);
    altro->wait();
    EXPECT_TRUE(altro->finita) << altro->errore.toStdString();
    EXPECT_TRUE(ok) << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(giri, 2);
    EXPECT_EQ(visto, "2"); // the other's value, read by the second round
    EXPECT_EQ(scalar(siteDb(), "select v from t_conflitto where id=2"), "12");
    EXPECT_EQ(scalar(siteDb(), "select sum(v) from t_conflitto"), "210");
}

// The server ends the transaction behind the program's back (a cluster node undoing it for another
// node's, its error delivered to a command whose answer nobody reads): here a rollback sent on the
// same link. What the transaction wrote before is gone, and what it writes after lands in a
// transaction of its own: the commit is refused as a conflict and leaves neither.
void annullataDiNascosto()
{
    QSqlQuery q(MySql::Connessione(1));
    ASSERT_TRUE(q.exec("rollback")) << q.lastError().text().toStdString();
}

TEST_F(Conflitti, ATransactionTheServerUndidIsNeverCommittedAsDone)
{
    struct Caso {
        const char *nome;
        std::function<void()> corpo;
        bool commit;
        const char *righe; // ids of t_conflitto at 7 afterwards
    } casi[] = {
        {"undone after its write",
         [] {
             ASSERT_TRUE(MySql::EseguiQuery(1, "update t_conflitto set v=7 where id=1"));
             annullataDiNascosto();
         },
         false, ""},
        {"undone, then a write",
         [] {
             ASSERT_TRUE(MySql::EseguiQuery(1, "update t_conflitto set v=7 where id=1"));
             annullataDiNascosto();
             ASSERT_TRUE(MySql::EseguiQuery(1, "update t_conflitto set v=7 where id=2"));
         },
         false, ""},
        {"undone, then a read and a write",
         [] {
             ASSERT_TRUE(MySql::EseguiQuery(1, "update t_conflitto set v=7 where id=1"));
             annullataDiNascosto();
             MySql::Recordset rs;
             ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select v from t_conflitto where id=3"));
             ASSERT_TRUE(MySql::EseguiQuery(1, "update t_conflitto set v=7 where id=3"));
         },
         false, ""},
        {"whole", [] { ASSERT_TRUE(MySql::EseguiQuery(1, "update t_conflitto set v=7 where id=4")); }, true, "4"},
        // Statements that touch no table: the server has no transaction of its own to show yet.
        {"no table touched",
         [] {
             MySql::Recordset rs;
             ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select 1 as uno"));
         },
         true, ""},
        {"nothing run", [] {}, true, ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "update t_conflitto set v=0");
        zt::LogCatturato log;
        {
            MySql::Transazione t(1);
            ASSERT_TRUE(t.Ok());
            c.corpo();
            EXPECT_EQ(t.Commit(), c.commit);
        }
        EXPECT_EQ(MySql::UltimoConflitto(1), !c.commit);
        if (!c.commit) {
            EXPECT_EQ(MySql::UltimoErrore, "conflitto con un'altra postazione");
            EXPECT_TRUE(log.contiene("non più aperta sul server prima del commit")) << log.testo().toStdString();
        }
        EXPECT_EQ(scalar(siteDb(), "select ifnull(group_concat(id order by id), '') from t_conflitto where v=7"),
                  QString(c.righe));
        // The link is back in autocommit: the next statement is committed.
        ASSERT_TRUE(MySql::EseguiQuery(1, "update t_conflitto set v=8 where id=100"));
        EXPECT_EQ(scalar(siteDb(), "select v from t_conflitto where id=100"), "8");
    }
}

// A statement the server refused with a conflict dooms its transaction for good, also when the
// server's own mark of it is still there at the commit (here the refusal comes from the forwarder, as
// a node refusing one statement would send it): what ran before and after is never committed.
TEST_F(Conflitti, UnaTransazioneCheHaVistoUnConflittoNonSiCommitMai)
{
    zt::ProxyDb proxy;
    ASSERT_TRUE(proxy.Instrada());
    proxy.RispondiConErrore("where id=2", 1213, "40001", "Deadlock found when trying to get lock");
    {
        MySql::Transazione t(1);
        ASSERT_TRUE(t.Ok());
        ASSERT_TRUE(MySql::EseguiQuery(1, "update t_conflitto set v=1 where id=1"));
        EXPECT_FALSE(MySql::EseguiQuery(1, "update t_conflitto set v=1 where id=2"));
        EXPECT_TRUE(MySql::UltimoConflitto(1));
        EXPECT_TRUE(MySql::EseguiQuery(1, "update t_conflitto set v=1 where id=3"));
        EXPECT_FALSE(t.Commit());
    }
    EXPECT_EQ(MySql::UltimoErrore, "conflitto con un'altra postazione");
    EXPECT_EQ(scalar(siteDb(), "select sum(v) from t_conflitto"), "0");
}

// InTransazione begins a transaction its server undid again, as after a deadlock: the row is written once.
TEST_F(Conflitti, ATransactionTheServerUndidIsBegunAgainAndWritesItsRowOnce)
{
    int giri = 0;
    const bool ok = MySql::InTransazione(1, [&] {
        ++giri;
        if (!MySql::EseguiQuery(1, "insert into t_conflitto values (700, 7)"))
            return false;
        if (giri == 1)
            annullataDiNascosto();
        return MySql::EseguiQuery(1, "update t_conflitto set v=v+1 where id=1");
    });
    EXPECT_TRUE(ok) << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(giri, 2);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from t_conflitto where id=700"), "1");
    EXPECT_EQ(scalar(siteDb(), "select v from t_conflitto where id=1"), "1");
}

// A commit refused by the cluster (another node committed the same row first): the link is back in
// autocommit, so that the statements that follow are not left in a transaction nobody commits.
TEST_F(Conflitti, AfterACommitTheClusterRefusedTheNextStatementsAreCommitted)
{
    if (qEnvironmentVariable("ZUX_TEST_DB_NODES").isEmpty())
        GTEST_SKIP() << "a commit is refused only by a cluster: run scripts/test --cluster";
    QSqlDatabase nodo2 = altra("zt_nodo2");
    {
        MySql::Transazione t(1);
        ASSERT_TRUE(t.Ok());
        ASSERT_TRUE(MySql::EseguiQuery(1, "update t_conflitto set v=1 where id=1"));
        QSqlQuery q(nodo2);
        ASSERT_TRUE(q.exec("update t_conflitto set v=3 where id=1")) << q.lastError().text().toStdString();
        EXPECT_FALSE(t.Commit());
        EXPECT_TRUE(MySql::UltimoConflitto(1));
    }
    ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_conflitto values (600, 6)"));
    QSqlQuery q(nodo2);
    ASSERT_TRUE(q.exec("select count(*) from t_conflitto where id=600") && q.next());
    EXPECT_EQ(q.value(0).toString(), "1");
    EXPECT_EQ(scalar(siteDb(), "select v from t_conflitto where id=1"), "3");
}

} // namespace
