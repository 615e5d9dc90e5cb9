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

TEST(Dsn, WritesTheBranchDataSourceWithoutThePassword)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("ODBCINI", (home.path() + "/.odbc.ini").toUtf8());
    MySql::Driver = "{MySQL ODBC 8.0 ANSI Driver}";
    MySql::Login = "utente";
    MySql::Pwd = "segreta";
    MySql::Port = "3306";
    MySql::Server = "db.example";
    main_prg::Sede_id = "2";
    Fuzioni::TabellaSedi[2].sede_DSN = "zux4_sede2";
    Fuzioni::TabellaSedi[2].sede_db = "sede2";
    EXPECT_EQ(DSN::AttributiPerLog(1), QString("DSN=zux4_sede2") + QChar(0) + "user=utente" + QChar(0) +
                                           "pwd=" + QChar(0) + "port=3306" + QChar(0) + "server=db.example" + QChar(0) +
                                           "database=sede2" + QChar(0));
    EXPECT_TRUE(DSN::CreaDsn(1));
    auto attrs = platform::odbc::readDataSource("zux4_sede2");
    QStringList keys;
    for (const auto &a : attrs)
        keys << a.first.toLower() + "=" + a.second;
    EXPECT_TRUE(keys.contains("database=sede2")) << keys.join(",").toStdString();
    EXPECT_TRUE(keys.contains("server=db.example"));
    QFile ini(home.path() + "/.odbc.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("segreta"));
    // A list given directly: its password entry stays out of the file too.
    DSN::CreaDsnDiSistema("zux4_altro", "{MySQL ODBC 3.51 Driver}",
                          QString("DSN=zux4_altro") + QChar(0) + "user=u2" + QChar(0) + "pwd=nascosta" + QChar(0) +
                              "database=d2" + QChar(0));
    keys.clear();
    for (const auto &a : platform::odbc::readDataSource("zux4_altro"))
        keys << a.first.toLower() + "=" + a.second;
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
    qputenv("HOME", home.path().toUtf8());
    qputenv("ODBCINI", (home.path() + "/.odbc.ini").toUtf8());
    QFile ini(home.path() + "/.odbc.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[zux4_sede3]\nDriver=MariaDB Unicode\nserver=vecchio\nSSLCA=/etc/zux4/tls con spazi/ca.pem\n"
              "SSLVERIFY=1\nTLSVERSION=6\n");
    ini.close();
    MySql::Driver = "{MySQL ODBC 3.51 Driver}";
    MySql::Server = "db.example";
    MySql::Port = "3307";
    main_prg::Sede_id = "3";
    Fuzioni::TabellaSedi[3].sede_DSN = "zux4_sede3";
    Fuzioni::TabellaSedi[3].sede_db = "sede3";
    EXPECT_TRUE(DSN::CreaDsn(1));
    QStringList keys;
    for (const auto &a : platform::odbc::readDataSource("zux4_sede3"))
        keys << a.first.toLower() + "=" + a.second;
    EXPECT_TRUE(keys.contains("server=db.example")) << keys.join(",").toStdString();
    EXPECT_FALSE(keys.contains("server=vecchio")) << keys.join(",").toStdString();
    EXPECT_TRUE(keys.contains("port=3307"));
    const platform::odbc::Tls tls = platform::link::tlsOfDataSource("zux4_sede3");
    EXPECT_EQ(tls.ca, "/etc/zux4/tls con spazi/ca.pem");
    EXPECT_TRUE(tls.verify);
    EXPECT_EQ(tls.version, "TLSv1.2,TLSv1.3");
    EXPECT_TRUE(tls.asked());
}
