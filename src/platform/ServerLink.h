#pragma once
// What both connections of a target are opened with, by one rule: the driver's (Odbc.h) and the
// client library's of its one-pass reads (ClientReader.h). From one set of parameters each reaches
// the server as MariaDB Connector/ODBC does, with the data source's TLS settings, sets up the same
// session, and tells which server it reached.

#include "platform/Odbc.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct st_mysql;

namespace platform::link {

// Where a connection goes. The driver connects by TCP whenever a port is given, "localhost"
// included; the client library left to itself takes "localhost" for its default socket, which may
// be another server's.
struct Address {
    QString host;
    unsigned port = 0;
    bool tcp = false;
};
Address addressOf(const odbc::Params &p);

// The TLS settings of the data source `dsn` (empty: none): the current user's data source, and for a
// key it lacks the system's of that name (the program writes the user's itself, which hides the
// system's from a reader of the user's).
odbc::Tls tlsOfDataSource(const QString &dsn);
// Those settings as entries of the driver's connection string (key, value).
QList<QPair<QString, QString>> tlsAttributes(const odbc::Tls &tls);
// The same settings given to the client library, as the driver gives them.
void applyTls(st_mysql *mysql, const odbc::Tls &tls);

// The session the program's statements expect, set on both connections once open: Unicode talk
// whatever the server's handshake, autocommit (a connection left in one transaction by a server
// whose default is off reads an old snapshot and holds the metadata lock of every table it read,
// which another workstation's ALTER TABLE then waits for), no auto-is-null, the lenient legacy
// sql_mode (no strict mode, backslash escapes on), the isolation level the program's transactions
// are written for, the server's own time zone, and causal reads on a cluster node.
QStringList sessionStatements();

// The server a connection reached and its database, as the server names them (MariaDB has no
// server UUID): a target's two connections must read the same.
inline constexpr char IdentityQuery[] = "select concat_ws(' ', @@hostname, @@port, @@datadir, database())";

} // namespace platform::link
