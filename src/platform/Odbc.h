#pragma once
// Database connections over ODBC (unixODBC with MariaDB Connector/ODBC, through Qt SQL's QODBC driver).

#include "platform/Outcome.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

namespace platform::odbc {

// The secure-transport settings of a connection, as a data source of the driver holds them (its keys
// SSLKEY, SSLCERT, SSLCA, ..., ServerLink.cpp): both of a target's connections use them.
struct Tls {
    QString key, cert, ca, caPath, cipher, crl, crlPath, version;
    QString keyPassword; // never logged
    bool verify = false; // the server's certificate checked against the CA and the host's name
    bool force = false;  // no connection without TLS
    // The driver turns TLS on when any of these is set.
    bool asked() const
    {
        return force || !key.isEmpty() || !cert.isEmpty() || !ca.isEmpty() || !caPath.isEmpty() || !cipher.isEmpty();
    }
};

struct Params {
    QString driver; // the name the settings give ("{MySQL ODBC 3.51 Driver}", ...); mapped to the installed driver
    // The data source the settings name: its TLS settings are read from it (tlsOfDataSource), the
    // rest of it is not: the connection string names the driver, server, port and account itself.
    QString dsn;
    QString server;
    QString user;
    QString password;
    QString database;
    QString option; // MySQL driver option bits; 3 makes the affected-row count the matched-row count
    QString port;
    bool singleStatement = false; // one statement per call, whatever `option` says
    Tls tls{};
};

// The option bit with which one call may carry several statements separated by ";".
inline constexpr qlonglong MultiStatementsOption = qlonglong(1) << 26;

// The installed driver that stands in for the driver named in the settings: a name of a MySQL or
// MariaDB ODBC driver maps to the installed MariaDB driver; any other name is used as it stands.
QString resolveDriver(const QString &configured);

// The connection string handed to the driver manager. Holds the password: never log it.
QString connectString(const Params &p);

// Opens (or reopens) the named Qt SQL connection and sets the session the program's statements
// expect (link::SessionStatements). On failure `error` holds the driver's text (never the password).
bool open(const QString &connectionName, const Params &p, QString *error = nullptr);

// Runs the session set-up on an open connection (also after a reconnect).
bool setupSession(QSqlDatabase &db, QString *error = nullptr);

// Writes a data source of the current user (unixODBC's odbc.ini in the user's home), replacing
// the attributes it names and keeping the others (a firm's TLS settings). A "pwd"/"password"
// attribute is never written: the password is given only when connecting.
Outcome writeDataSource(const QString &name, const QString &driver, const QList<QPair<QString, QString>> &attributes,
                        QString *error = nullptr);
// The attributes of the current user's data source (empty when there is none).
QList<QPair<QString, QString>> readDataSource(const QString &name);
// The same of the system's data source of that name (/etc/odbc.ini).
QList<QPair<QString, QString>> readSystemDataSource(const QString &name);

} // namespace platform::odbc
