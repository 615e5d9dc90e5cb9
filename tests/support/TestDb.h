#pragma once
// Fresh databases on the private test server that scripts/test starts.

#include "platform/Odbc.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace zt {

struct TestServer {
    QString host, port, socket, user, password;
    bool available = false;
    static const TestServer &get(); // from the ZUX_TEST_DB_* environment
    // Reads the environment again (a test's own server, ServerProprio.h, changes it).
    static void reload();
};

// Runs SQL text (several statements) on the server with the command-line client, as the test
// server's administrator. `database` may be empty.
bool runSqlScript(const QString &database, const QString &sql, QString *error = nullptr);
bool runSqlFile(const QString &database, const QString &path, QString *error = nullptr);

// A main database and a branch database created from db/ and dropped at destruction. A child process
// of a test is given its parent's pair in ZUX_TEST_DATABASES ("<main> <branch>"): it works on them as
// they stand and leaves them to the parent.
class TestDatabases {
public:
    explicit TestDatabases(const QString &tag);
    ~TestDatabases();
    TestDatabases(const TestDatabases &) = delete;
    TestDatabases &operator=(const TestDatabases &) = delete;

    QString main; // name of the main database (target 0)
    QString site; // name of the branch database (target 1)
    bool ok = false;
    QString error;

    platform::odbc::Params params(const QString &database) const;
    // A Qt SQL connection named `name` (opened on first call) to one of the databases.
    QSqlDatabase connection(const QString &database, const QString &name);
    // Closes the connections made by connection(): after a restart of the server the next call
    // opens them again instead of handing back a dead link.
    void forgetConnections();
    QStringList extraDatabases; // dropped too

private:
    QStringList connections_;
    bool adopted_ = false;
};

// Fixture: one pair of databases per test suite (program), shared by its tests.
class DbTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    static TestDatabases *dbs() { return dbs_.get(); }
    QSqlDatabase mainDb() { return dbs_->connection(dbs_->main, "zt_main"); }
    QSqlDatabase siteDb() { return dbs_->connection(dbs_->site, "zt_site"); }
    // Runs one statement on a connection, failing the test when it does not run.
    void exec(QSqlDatabase db, const QString &sql);
    // The first column of the first row of a query, as text ("" when there is none).
    QString scalar(QSqlDatabase db, const QString &sql);

private:
    static std::unique_ptr<TestDatabases> dbs_;
};

// The test account's connection to a database of the test server ("" for none).
platform::odbc::Params testParams(const QString &database);

QString sourcePath(const QString &relative);   // a path inside the source tree
QString testDataPath(const QString &relative); // a path inside tests/

} // namespace zt
