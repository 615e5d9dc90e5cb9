// The claims shared by every server of the database: who takes a claim that a row says is held,
// the lease renewed while it is held, the row gone when it is let go, a claim taken over noticed by
// its holder. Another node's holder is a row written by hand (the two-node runs are the export's).

#include "support/ProgramDb.h"

#include "platform/Odbc.h"
#include "startup/MySql.h"
#include "startup/MySql_Prese.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace {

using MySql::Decisione;
using MySql::PresaCondivisa;
using MySql::RigaPresa;

TEST(DecidiPresa, ChiPrendeUnaRigaGiaScritta)
{
    const struct {
        const char *caso;
        RigaPresa riga;
        Decisione attesa;
    } casi[] = {
        {"nessuna riga", {false, {}, {}, false, false}, Decisione::Prendi},
        {"la propria", {true, "io", "altro:3306", true, false}, Decisione::Prendi},
        {"di un altro nodo, viva", {true, "lui", "altro:3306", true, false}, Decisione::Altrui},
        {"di un altro nodo, scaduta", {true, "lui", "altro:3306", false, false}, Decisione::Prendi},
        {"dello stesso nodo, viva: il suo blocco è nostro", {true, "lui", "qui:3306", true, false}, Decisione::Prendi},
        {"di un altro nodo, viva, lasciata da questo programma",
         {true, "prima", "altro:3306", true, true},
         Decisione::Prendi},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(MySql::DecidiPresa(c.riga, "io", "qui:3306"), c.attesa);
    }
}

class PreseCondivise : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        durataPrima_ = MySql::DurataPresa;
        // The table is made by the first claim.
        PresaCondivisa p;
        QString e;
        ASSERT_EQ(p.Prendi(1, "zt_prima", e), PresaCondivisa::Esito::Presa) << e.toStdString();
    }
    void TearDown() override
    {
        MySql::PrimaDelCommitPresa = {};
        MySql::DurataPresa = durataPrima_;
        zt::ProgramDbTest::TearDown();
    }

    QString riga(const QString &nome, const QString &colonna)
    {
        return scalar(siteDb(), "select " + colonna + " from prese_condivise where nome='" + nome + "'");
    }

    // A holder on another node, its lease running out in `secondi` (in the past when negative).
    void altroNodo(const QString &nome, int secondi, const QString &nodo = "altro-nodo:3306")
    {
        exec(siteDb(), "insert into prese_condivise (nome, proprietario, postazione, nodo, scade) values ('" + nome +
                           "', 'lui', 'postazione-altra', '" + nodo + "', utc_timestamp(6) + interval " +
                           QString::number(secondi) + " second)");
    }

    int durataPrima_ = 60;
};

TEST_F(PreseCondivise, UnaPresaAllaVoltaFinoAlRilascio)
{
    PresaCondivisa a, b;
    QString e;
    ASSERT_EQ(a.Prendi(1, "zt_file", e), PresaCondivisa::Esito::Presa) << e.toStdString();
    EXPECT_TRUE(a.Tenuta());
    EXPECT_EQ(riga("zt_file", "count(*)"), "1");
    EXPECT_EQ(riga("zt_file", "nodo"), scalar(siteDb(), "select concat(@@hostname, ':', @@port)"));
    EXPECT_EQ(b.Prendi(1, "zt_file", e), PresaCondivisa::Esito::Altrui);
    EXPECT_FALSE(b.Tenuta());
    EXPECT_EQ(b.Prendi(1, "zt_altro_file", e), PresaCondivisa::Esito::Presa) << e.toStdString();
    a.Lascia();
    EXPECT_FALSE(a.Tenuta());
    EXPECT_EQ(riga("zt_file", "count(*)"), "0");
    EXPECT_EQ(scalar(siteDb(), "select is_free_lock('zt_file')"), "1");
    EXPECT_EQ(b.Prendi(1, "zt_file", e), PresaCondivisa::Esito::Presa) << e.toStdString();
}

// A row of another node is respected while its lease lasts and taken over once it has run out; a
// row of this node whose holder's lock is free is a dead holder's, taken at once.
TEST_F(PreseCondivise, LaRigaDiUnAltroNodoValeFinoAllaScadenza)
{
    const struct {
        const char *caso;
        int secondi;
        bool stessoNodo;
        bool presa;
    } casi[] = {
        {"altro nodo, viva", 600, false, false},
        {"altro nodo, scaduta", -1, false, true},
        {"stesso nodo, viva, nessuno ne tiene il blocco", 600, true, true},
    };
    const QString qui = scalar(siteDb(), "select concat(@@hostname, ':', @@port)");
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        exec(siteDb(), "delete from prese_condivise where nome='zt_file'");
        altroNodo("zt_file", c.secondi, c.stessoNodo ? qui : QString("altro-nodo:3306"));
        PresaCondivisa p;
        QString e;
        EXPECT_EQ(p.Prendi(1, "zt_file", e), c.presa ? PresaCondivisa::Esito::Presa : PresaCondivisa::Esito::Altrui)
            << e.toStdString();
        if (c.presa) {
            EXPECT_NE(riga("zt_file", "proprietario"), "lui");
            EXPECT_EQ(riga("zt_file", "nodo"), qui);
        } else {
            EXPECT_EQ(e, "postazione-altra");
            EXPECT_EQ(riga("zt_file", "proprietario"), "lui");
            // Refused, it holds nothing: the lock is free for the next claimant of this node.
            EXPECT_EQ(scalar(siteDb(), "select is_free_lock('zt_file')"), "1");
        }
    }
}

// While held the lease is renewed, so that no other node takes over a live holder's claim.
TEST_F(PreseCondivise, LaScadenzaSiRinnovaMentreLaPresaVive)
{
    MySql::DurataPresa = 3;
    PresaCondivisa p;
    QString e;
    ASSERT_EQ(p.Prendi(1, "zt_file", e), PresaCondivisa::Esito::Presa) << e.toStdString();
    const QString prima = riga("zt_file", "cast(scade as char)");
    // Renewed every second: a loaded machine may take longer, never forever.
    QElapsedTimer t;
    t.start();
    while (riga("zt_file", "cast(scade as char)") == prima && t.elapsed() < 30000)
        QThread::msleep(100);
    EXPECT_EQ(scalar(siteDb(), "select scade > '" + prima + "' from prese_condivise where nome='zt_file'"), "1");
    EXPECT_FALSE(p.Persa());
}

// Taken over while its holder could not renew it: the holder is told, and its letting go leaves
// the new holder's row alone.
TEST_F(PreseCondivise, UnaPresaRilevataDaAltriRisultaPersa)
{
    MySql::DurataPresa = 3;
    PresaCondivisa p;
    QString e;
    ASSERT_EQ(p.Prendi(1, "zt_file", e), PresaCondivisa::Esito::Presa) << e.toStdString();
    exec(siteDb(), "update prese_condivise set proprietario='lui', nodo='altro-nodo:3306' where nome='zt_file'");
    QElapsedTimer t;
    t.start();
    while (!p.Persa() && t.elapsed() < 10000)
        QThread::msleep(50);
    EXPECT_TRUE(p.Persa());
    p.Lascia();
    EXPECT_EQ(riga("zt_file", "proprietario"), "lui");
}

// The claim's transaction undone by its server behind the program's back, as a cluster node does
// for another node's write: the claim is not taken on a row that was never committed, and what ran
// after the undo is not committed alone; the claim reads the row again and takes it then.
TEST_F(PreseCondivise, UnaPresaCheIlServerAnnullaNonRisultaPresaSenzaLaSuaRiga)
{
    const struct {
        const char *caso;
        bool scritturaDopo; // a statement runs after the undo, before the commit
    } casi[] = {
        {"annullata prima del commit", false},
        {"annullata, poi un'altra scrittura", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        exec(siteDb(), "delete from prese_condivise where nome in ('zt_file', 'zt_coda')");
        int commit = 0;
        MySql::PrimaDelCommitPresa = [&](const QString &) {
            if (++commit > 1)
                return;
            // The claim's own connection: the only one of its name open on this thread.
            for (const QString &n : QSqlDatabase::connectionNames()) {
                if (!n.startsWith("zux_presa_"))
                    continue;
                QSqlDatabase d = QSqlDatabase::database(n, false);
                if (!d.isValid() || !d.isOpen())
                    continue;
                QSqlQuery(d).exec("rollback");
                if (c.scritturaDopo)
                    QSqlQuery(d).exec("insert into prese_condivise (nome, proprietario, scade) values ('zt_coda', "
                                      "'coda', utc_timestamp(6))");
            }
        };
        PresaCondivisa p;
        QString e;
        EXPECT_EQ(p.Prendi(1, "zt_file", e), PresaCondivisa::Esito::Presa) << e.toStdString();
        MySql::PrimaDelCommitPresa = {};
        EXPECT_EQ(commit, 2);
        EXPECT_EQ(riga("zt_file", "count(*)"), "1");
        EXPECT_EQ(riga("zt_coda", "count(*)"), "0");
        p.Lascia();
    }
}

// Another workstation writes the claim's row on another node between this claim's write and its
// commit: the cluster refuses the commit (a certification failure), and the claim reads the row
// again and decides from what the other wrote.
TEST_F(PreseCondivise, UnConflittoConUnAltroNodoSiRiprovaRileggendoLaRiga)
{
    const QStringList nodi = qEnvironmentVariable("ZUX_TEST_DB_NODES").split(',', Qt::SkipEmptyParts);
    if (nodi.size() < 2)
        GTEST_SKIP() << "a commit is refused only by a cluster: run scripts/test --cluster";
    platform::odbc::Params altroNodo = dbs()->params(dbs()->site);
    altroNodo.port = nodi[1].section(':', 1);
    const struct {
        const char *caso;
        int secondi; // the other's lease, from now
        PresaCondivisa::Esito atteso;
        int commit; // commits asked: the refused one, and one more when the row read again is free
    } casi[] = {
        {"la riga dell'altro è già scaduta", -1, PresaCondivisa::Esito::Presa, 2},
        {"la riga dell'altro è viva", 600, PresaCondivisa::Esito::Altrui, 1},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        exec(siteDb(), "delete from prese_condivise where nome='zt_file'");
        int commit = 0;
        QString scrittaAltrove;
        // On the claim's own thread: its connection to the other node lives and dies there.
        MySql::PrimaDelCommitPresa = [&](const QString &) {
            if (++commit > 1)
                return;
            {
                if (!platform::odbc::open("zt_altro_nodo", altroNodo, &scrittaAltrove))
                    return;
                QSqlQuery q(QSqlDatabase::database("zt_altro_nodo"));
                if (!q.exec("insert into prese_condivise (nome, proprietario, postazione, nodo, scade) values "
                            "('zt_file', 'lui', 'postazione-altra', 'altro-nodo:3306', utc_timestamp(6) + interval " +
                            QString::number(c.secondi) + " second)"))
                    scrittaAltrove = q.lastError().text();
                else
                    scrittaAltrove = "scritta";
            }
            QSqlDatabase::removeDatabase("zt_altro_nodo");
        };
        PresaCondivisa p;
        QString e;
        EXPECT_EQ(p.Prendi(1, "zt_file", e), c.atteso) << e.toStdString();
        MySql::PrimaDelCommitPresa = {};
        EXPECT_EQ(scrittaAltrove, "scritta");
        EXPECT_EQ(commit, c.commit);
        EXPECT_EQ(riga("zt_file", "proprietario") == "lui", c.atteso == PresaCondivisa::Esito::Altrui);
    }
}

} // namespace
