/*
 * Checks the ODBC connection layer in two groups. The Odbc tests run SQL on the open connection
 * from mainDb() and read results back through scalar(), so they pin down session behaviour: SQL
 * mode, character conversion and row counts. Their tables are temporary, so they exist just for
 * that connection and must be created and queried on the same one. The OdbcConnect tests use no
 * database fixture: one attempts a connection that must fail, the other inspects the connection
 * strings built from settings.
 */
#include "support/TestDb.h"

#include <QSqlError>
#include <QSqlQuery>

class Odbc : public zt::DbTest {};

TEST_F(Odbc, StatementThroughTheDriverOnTheTestServer)
{
    QSqlDatabase db = mainDb();
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(scalar(db, "SELECT 40 + 2"), "42");
    EXPECT_EQ(scalar(db, "SELECT DATABASE()"), dbs()->main);
}

TEST_F(Odbc, SessionUsesTheLenientLegacySqlMode)
{
    QSqlDatabase db = mainDb();
    QString mode = scalar(db, "SELECT @@SESSION.sql_mode");
    EXPECT_FALSE(mode.contains("STRICT")) << mode.toStdString();
    EXPECT_FALSE(mode.contains("NO_BACKSLASH_ESCAPES")) << mode.toStdString();
    // Lenient mode: an over-long text is cut, not refused; a backslash escapes.
    exec(db, "CREATE TEMPORARY TABLE t_mode (v VARCHAR(3)) CHARACTER SET latin1");
    exec(db, "INSERT INTO t_mode VALUES ('abcdef')");
    EXPECT_EQ(scalar(db, "SELECT v FROM t_mode"), "abc");
    // C++ turns the four backslashes into two, and the server's escaping turns those into one, so
    // three characters come back. With NO_BACKSLASH_ESCAPES both would remain.
    EXPECT_EQ(scalar(db, "SELECT 'a\\\\b'"), "a\\b");
}

TEST_F(Odbc, AccentsAndEuroRoundTripThroughALatin1Table)
{
    QSqlDatabase db = mainDb();
    exec(db, "CREATE TEMPORARY TABLE t_cs (v VARCHAR(40)) CHARACTER SET latin1");
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare("INSERT INTO t_cs VALUES (?)"));
    // This value travels as a bound parameter, the next as statement text, so both conversion
    // paths are covered.
    q.addBindValue(QString::fromUtf8("città €uro"));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    exec(db, QString::fromUtf8("INSERT INTO t_cs VALUES ('perché')"));
    // "città" sorts before "perché", so LIMIT 1 picks the bound row.
    EXPECT_EQ(scalar(db, "SELECT v FROM t_cs ORDER BY v LIMIT 1"), QString::fromUtf8("città €uro"));
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM t_cs WHERE v = 'perch\xc3\xa9'"), "1");
}

TEST_F(Odbc, AffectedRowsCountMatchedRows)
{
    QSqlDatabase db = mainDb();
    exec(db, "CREATE TEMPORARY TABLE t_rows (v INT)");
    exec(db, "INSERT INTO t_rows VALUES (1),(1)");
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("UPDATE t_rows SET v = 1"));
    // Both rows already hold 1, so a count of changed rows would be 0 here; 2 proves that matched
    // rows are counted.
    EXPECT_EQ(q.numRowsAffected(), 2);
}

TEST(OdbcConnect, UnreachableServerFailsWithTheDriversText)
{
    platform::odbc::Params p;
    p.driver = "{MySQL ODBC 5.1 Driver}";
    p.server = "127.0.0.1";
    p.port = "1"; // nothing listens there
    p.user = "nobody";
    p.password = "secret-pw";
    p.database = "none";
    QString error;
    EXPECT_FALSE(platform::odbc::open("unreachable", p, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains("secret-pw"));
}

TEST(OdbcConnect, DriverNamesOfTheSettingsMapToTheInstalledDriver)
{
    EXPECT_EQ(platform::odbc::resolveDriver("{MySQL ODBC 3.51 Driver}"), "{MariaDB Unicode}");
    EXPECT_EQ(platform::odbc::resolveDriver("{MySQL ODBC 8.0 ANSI Driver}"), "{MariaDB Unicode}");
    // The values fill Params by position, so reordering its fields would shift them. Without
    // braces, the ";" in "p;w" would end the PWD value early.
    QString cs = platform::odbc::connectString({"{MySQL ODBC 3.51 Driver}", "A", "s", "u", "p;w", "d", "3", "3306"});
    EXPECT_TRUE(cs.contains("PWD={p;w}")) << cs.toStdString();
    EXPECT_TRUE(cs.contains("OPTION=3"));
    // The data source's TLS settings go in with the driver's keys, a path's ";" protected.
    platform::odbc::Params p;
    p.tls.ca = "/etc/zux4/tls;1/ca.pem";
    p.tls.verify = true;
    cs = platform::odbc::connectString(p);
    EXPECT_TRUE(cs.contains("SSLCA={/etc/zux4/tls;1/ca.pem}")) << cs.toStdString();
    EXPECT_TRUE(cs.contains("SSLVERIFY=1")) << cs.toStdString();
    EXPECT_FALSE(cs.contains("FORCETLS")) << cs.toStdString();
}
