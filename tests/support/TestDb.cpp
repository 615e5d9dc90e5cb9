/*
 * Gives tests a pair of databases on the server that environment variables describe. Schema work
 * goes through the mariadb command-line client over the server's socket, while queries use named
 * Qt connections opened with host and port. TestDatabases creates or adopts the pair in its
 * constructor and reports the outcome in `ok` and `error`; DbTest keeps one such object for the
 * suite and stops a test before its body when `ok` is not set.
 */
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace zt {

namespace {

TestServer fromEnvironment()
{
    TestServer t;
    t.host = qEnvironmentVariable("ZUX_TEST_DB_HOST");
    t.port = qEnvironmentVariable("ZUX_TEST_DB_PORT");
    t.socket = qEnvironmentVariable("ZUX_TEST_DB_SOCKET");
    t.user = qEnvironmentVariable("ZUX_TEST_DB_USER");
    t.password = qEnvironmentVariable("ZUX_TEST_DB_PASSWORD");
    // User and password may be empty; host and port are needed by testParams(), the socket by
    // runSqlScript().
    t.available = !t.host.isEmpty() && !t.port.isEmpty() && !t.socket.isEmpty();
    return t;
}

// Read on first use and kept. The reference is mutable so that reload() overwrites the same
// object: references already obtained from get() stay valid and show the new values.
TestServer &current()
{
    static TestServer s = fromEnvironment();
    return s;
}

} // namespace

const TestServer &TestServer::get()
{
    return current();
}

void TestServer::reload()
{
    current() = fromEnvironment();
}

QString sourcePath(const QString &relative)
{
    return QStringLiteral(ZUX_SOURCE_DIR) + '/' + relative;
}
QString testDataPath(const QString &relative)
{
    return QStringLiteral(ZUX_TEST_DATA_DIR) + '/' + relative;
}

bool runSqlScript(const QString &database, const QString &sql, QString *error)
{
    const TestServer &s = TestServer::get();
    QProcess p;
    // The client accepts --no-defaults only as its first option; it keeps the machine's own option
    // files out of the run.
    QStringList args{"--no-defaults", "--socket=" + s.socket, "--batch", "--default-character-set=utf8mb4"};
    if (!database.isEmpty())
        args << database;
    p.start("mariadb", args);
    if (!p.waitForStarted(10000)) {
        if (error)
            *error = "mariadb client not started";
        return false;
    }
    p.write(sql.toUtf8());
    // End of input is what makes the client finish; with the channel open it would go on waiting
    // for statements.
    p.closeWriteChannel();
    p.waitForFinished(600000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    return true;
}

bool runSqlFile(const QString &database, const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    return runSqlScript(database, QString::fromUtf8(f.readAll()), error);
}

TestDatabases::TestDatabases(const QString &tag)
{
    const TestServer &s = TestServer::get();
    if (!s.available) {
        error = "the test server is not configured (run the tests through scripts/test)";
        return;
    }
    // Exactly two names mean adoption: "a_main a_site" gives main "a_main" and site "a_site". With
    // any other count a fresh pair is created.
    const QStringList parent = qEnvironmentVariable("ZUX_TEST_DATABASES").split(' ', Qt::SkipEmptyParts);
    if (parent.size() == 2) {
        main = parent[0];
        site = parent[1];
        adopted_ = true;
        ok = true;
        return;
    }
    // Process id and random number keep concurrent programs apart. The cut to 40 keeps names
    // within the server's 64 characters: with a seven-digit id the longest is 3 + 40 + 1 + 7 + 1 +
    // 5 + 5 = 62.
    QString base = tag;
    base.replace(QRegularExpression("[^A-Za-z0-9_]"), "_");
    base = "zt_" + base.left(40) + '_' + QString::number(QCoreApplication::applicationPid()) + '_' +
           QString::number(QRandomGenerator::global()->bounded(100000));
    main = base + "_main";
    site = base + "_site";
    QString sql = QString("DROP DATABASE IF EXISTS `%1`; DROP DATABASE IF EXISTS `%2`;"
                          "CREATE DATABASE `%1` CHARACTER SET latin1; CREATE DATABASE `%2` CHARACTER SET latin1;")
                      .arg(main, site);
    // On failure `ok` stays false, but the names are already set, so the destructor still drops
    // whatever was created.
    if (!runSqlScript({}, sql, &error))
        return;
    if (!runSqlFile(main, sourcePath("db/main.sql"), &error) || !runSqlFile(site, sourcePath("db/site.sql"), &error))
        return;
    ok = true;
}

TestDatabases::~TestDatabases()
{
    // Closes every Qt connection of the process, not just those from connection(), so that no open
    // transaction holds up the drops below.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        {
            // The handle must go out of scope before removeDatabase(), which otherwise warns that
            // the connection is still in use; `false` avoids opening it just to close it.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // `main` is empty when no server was configured. An adopted pair belongs to the parent
    // process, and in that case `extraDatabases` is left alone too.
    if (main.isEmpty() || adopted_)
        return;
    QString sql = QString("DROP DATABASE IF EXISTS `%1`; DROP DATABASE IF EXISTS `%2`;").arg(main, site);
    for (const QString &extra : extraDatabases)
        sql += QString("DROP DATABASE IF EXISTS `%1`;").arg(extra);
    runSqlScript({}, sql);
}

platform::odbc::Params TestDatabases::params(const QString &database) const
{
    return testParams(database);
}

platform::odbc::Params testParams(const QString &database)
{
    const TestServer &s = TestServer::get();
    platform::odbc::Params p;
    p.driver = "{MySQL ODBC 3.51 Driver}";
    p.server = s.host;
    p.port = s.port;
    p.user = s.user;
    p.password = s.password;
    p.database = database;
    p.option = "3";
    return p;
}

void TestDatabases::forgetConnections()
{
    for (const QString &name : std::as_const(connections_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    connections_.clear();
}

QSqlDatabase TestDatabases::connection(const QString &database, const QString &name)
{
    // The name alone identifies a connection: if it is already open it is returned whatever
    // `database` says. A failure to open is recorded without stopping the test, and the handle is
    // returned anyway.
    if (!connections_.contains(name))
        connections_ << name;
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name);
        if (db.isOpen())
            return db;
    }
    QString err;
    if (!platform::odbc::open(name, params(database), &err))
        ADD_FAILURE() << "cannot connect to " << database.toStdString() << ": " << err.toStdString();
    return QSqlDatabase::database(name);
}

std::unique_ptr<TestDatabases> DbTest::dbs_;

void DbTest::SetUpTestSuite()
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_suite();
    dbs_ = std::make_unique<TestDatabases>(info ? QString::fromUtf8(info->name()) : QString("suite"));
}

void DbTest::TearDownTestSuite()
{
    // Drops the databases while main() is still running, rather than during static destruction
    // after the application object is gone.
    dbs_.reset();
}

void DbTest::SetUp()
{
    // A fatal failure in SetUp() makes GoogleTest skip the test body, so mainDb() and siteDb() are
    // not reached with a null `dbs_`.
    ASSERT_TRUE(dbs_ && dbs_->ok) << (dbs_ ? dbs_->error.toStdString() : std::string("no databases"));
}

namespace {

// On a cluster a node undoes a read of its own for another node's schema change (another test
// database's table made meanwhile) and answers it as a deadlock: the read did nothing, so the
// fixture runs it again, as the program does with its own statements.
bool leggiDiNuovoDopoUnAnnullamento(QSqlQuery &q, const QString &sql)
{
    for (int tentativo = 0;; ++tentativo) {
        if (q.exec(sql))
            return true;
        const QSqlError e = q.lastError();
        // Ten attempts in all, 0 to 9. Either the deadlock's error number or its text is enough to
        // try again; any other error returns at once, leaving it in `q` for the caller to report.
        if (tentativo == 9 || (e.nativeErrorCode() != u"1213" && !e.text().contains(u"Deadlock found")))
            return false;
    }
}

} // namespace

// Runs the statement once, without the repeats scalar() makes.
void DbTest::exec(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << "\n" << q.lastError().text().toStdString();
}

QString DbTest::scalar(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!leggiDiNuovoDopoUnAnnullamento(q, sql)) {
        ADD_FAILURE() << sql.toStdString() << "\n" << q.lastError().text().toStdString();
        return {};
    }
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace zt
