#pragma once
// The handles of a connection of Qt's ODBC driver as the program's own ODBC calls use them: the
// connection's handle, and what the driver said on a handle when a call failed.

#include <QSqlDatabase>
#include <QString>

namespace platform::odbc {

// Why a call failed, from the driver's diagnostic records as Qt's driver reports them: the native
// codes joined by ';', their texts by ' '. Both empty when the driver said nothing (a connection
// whose link died and came back hands out no statement, silently).
struct Failure {
    QString nativeCode;
    QString text;
};

// The ODBC connection handle behind an open QODBC connection (SQLHDBC), nullptr when there is none.
// A reconnection replaces it: ask for it each time, never keep it as the connection's.
void *connectionHandle(const QSqlDatabase &db);

// The diagnostic records of a handle of that type (SQL_HANDLE_STMT, SQL_HANDLE_DBC).
Failure diagnostics(short handleType, void *handle);

} // namespace platform::odbc
