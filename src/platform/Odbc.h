#pragma once
// Database connections over ODBC (unixODBC with MariaDB Connector/ODBC, through Qt SQL's QODBC driver).

#include "platform/Outcome.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

namespace platform::odbc {

struct Params {
    QString driver; // the name the settings give ("{MySQL ODBC 3.51 Driver}", ...); mapped to the installed driver
    QString dsn;    // kept for the record; connections are made without a data source name
    QString server;
    QString user;
    QString password;
    QString database;
    QString option; // MySQL driver option bits; 3 makes the affected-row count the matched-row count
    QString port;
    bool singleStatement = false; // one statement per call, whatever `option` says
};

// The option bit with which one call may carry several statements separated by ";".
inline constexpr qlonglong MultiStatementsOption = qlonglong(1) << 26;

// The installed driver that stands in for the driver named in the settings: a name of a MySQL or
// MariaDB ODBC driver maps to the installed MariaDB driver; any other name is used as it stands.
QString resolveDriver(const QString &configured);

// The connection string handed to the driver manager. Holds the password: never log it.
QString connectString(const Params &p);

// Opens (or reopens) the named Qt SQL connection and sets the session the program's statements
// expect: Unicode talk with the server, lenient legacy sql_mode. On failure `error` holds the
// driver's text (never the password).
bool open(const QString &connectionName, const Params &p, QString *error = nullptr);

// The session's sql_mode the program's statements expect: the lenient legacy form, no strict
// mode, backslash escapes on.
inline constexpr char SessionSqlMode[] = "SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION'";

// Runs the session set-up on an open connection (also after a reconnect).
bool setupSession(QSqlDatabase &db, QString *error = nullptr);

// Writes a data source of the current user (unixODBC's odbc.ini in the user's home), replacing
// its attributes. A "pwd"/"password" attribute is never written: the password is given only
// when connecting.
Outcome writeDataSource(const QString &name, const QString &driver, const QList<QPair<QString, QString>> &attributes,
                        QString *error = nullptr);
// The attributes of the current user's data source (empty when there is none).
QList<QPair<QString, QString>> readDataSource(const QString &name);

} // namespace platform::odbc
