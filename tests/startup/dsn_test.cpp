#include "platform/Odbc.h"
#include "platform/ServerLink.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/DSN.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The data sources of the user go to a home of the test's own.
void casaDiProva(const QTemporaryDir &home)
{
    qputenv("HOME", home.path().toUtf8());
    qputenv("ODBCINI", (home.path() + "/.odbc.ini").toUtf8());
}

// The branch `n` of the settings, its data source "zux4_sede<n>" and its database "sede<n>".
void sedeDiProva(int n)
{
    main_prg::Sede_id = QString::number(n);
    Fuzioni::TabellaSedi[n].sede_DSN = "zux4_sede" + QString::number(n);
    Fuzioni::TabellaSedi[n].sede_db = "sede" + QString::number(n);
}

// The user's data source as "key=value", the keys in lower case.
QStringList chiavi(const QString &nome)
{
    QStringList keys;
    for (const auto &a : platform::odbc::readDataSource(nome))
        keys << a.first.toLower() + "=" + a.second;
    return keys;
}

} // namespace

TEST(Dsn, WritesTheBranchDataSourceWithoutThePassword)
{
    QTemporaryDir home;
    casaDiProva(home);
    MySql::Driver = "{MySQL ODBC 8.0 ANSI Driver}";
    MySql::Login = "utente";
    MySql::Pwd = "segreta";
    MySql::Port = "3306";
    MySql::Server = "db.example";
    sedeDiProva(2);
    EXPECT_EQ(DSN::AttributiPerLog(1), QString("DSN=zux4_sede2") + QChar(0) + "user=utente" + QChar(0) +
                                           "pwd=" + QChar(0) + "port=3306" + QChar(0) + "server=db.example" + QChar(0) +
                                           "database=sede2" + QChar(0));
    EXPECT_TRUE(DSN::CreaDsn(1));
    QStringList keys = chiavi("zux4_sede2");
    EXPECT_TRUE(keys.contains("database=sede2")) << keys.join(",").toStdString();
    EXPECT_TRUE(keys.contains("server=db.example"));
    QFile ini(home.path() + "/.odbc.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("segreta"));
    // A list given directly: its password entry stays out of the file too.
    DSN::CreaDsnDiSistema("zux4_altro", "{MySQL ODBC 3.51 Driver}",
                          QString("DSN=zux4_altro") + QChar(0) + "user=u2" + QChar(0) + "pwd=nascosta" + QChar(0) +
                              "database=d2" + QChar(0));
    keys = chiavi("zux4_altro");
    EXPECT_TRUE(keys.contains("user=u2")) << keys.join(",").toStdString();
    EXPECT_TRUE(keys.contains("database=d2"));
    ini.close();
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("nascosta"));
    EXPECT_TRUE(DSN::CreaDsn(2)); // other targets: nothing to do
    main_prg::Sede_id = "21";
    EXPECT_FALSE(DSN::CreaDsn(1));
}

// The program writes the branch's data source at every start: the keys it does not write (a firm's
// TLS settings) stay, and the connections read them.
TEST(Dsn, RewritingADataSourceKeepsTheKeysTheProgramDoesNotWrite)
{
    QTemporaryDir home;
    casaDiProva(home);
    QFile ini(home.path() + "/.odbc.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[zux4_sede3]\nDriver=MariaDB Unicode\nserver=vecchio\nSSLCA=/etc/zux4/tls con spazi/ca.pem\n"
              "SSLVERIFY=1\nTLSVERSION=6\n");
    ini.close();
    MySql::Driver = "{MySQL ODBC 3.51 Driver}";
    MySql::Server = "db.example";
    MySql::Port = "3307";
    sedeDiProva(3);
    EXPECT_TRUE(DSN::CreaDsn(1));
    const QStringList keys = chiavi("zux4_sede3");
    EXPECT_TRUE(keys.contains("server=db.example")) << keys.join(",").toStdString();
    EXPECT_FALSE(keys.contains("server=vecchio")) << keys.join(",").toStdString();
    EXPECT_TRUE(keys.contains("port=3307"));
    const platform::odbc::Tls tls = platform::link::tlsOfDataSource("zux4_sede3");
    EXPECT_EQ(tls.ca, "/etc/zux4/tls con spazi/ca.pem");
    EXPECT_TRUE(tls.verify);
    EXPECT_EQ(tls.version, "TLSv1.2,TLSv1.3");
    EXPECT_TRUE(tls.asked());
}
