#pragma once
// A statement's text handed to the MariaDB driver in the form it reads whole. Its wide entries
// (SQLExecDirectW, SQLPrepareW) take the length as a count of characters and walk the text to find
// its units, taking a unit whose low byte is 0xD8-0xDB ("Ø", "Ù", "Ú", "Û", "ǘ", ...) for the first
// half of a surrogate pair: given the number of units, they read one unit past the text for each
// such unit, and Qt's driver even counts the terminating NUL. The driver then converts what lies
// past the text, sends it with the statement and sizes its own copies wrongly (a heap overrun).
// The 8-bit entries are no way out: on a connection Qt opened the driver manager turns them into
// the wide ones. So the length given is the count the driver's walk needs to take exactly the
// text's units.

#include "platform/OdbcHandle.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace platform::odbc {

// The statement's units and the number of characters to tell the driver so that its walk takes them
// all and nothing more: a last unit it would take for a pair's first half gets a blank, harmless at a
// statement's end, as its partner.
struct WideText {
    std::vector<char16_t> units;
    int characters = 0;
};
WideText wideText(const QString &statement);

// The driver's return code of a statement that ran: a success, or SQL_NO_DATA.
bool ranToEnd(short driverReturn);

// SQLExecDirect and SQLPrepare of `statement` on the statement handle `stmt` (SQLHSTMT); the
// driver's return code.
short execDirect(void *stmt, const QString &statement);
short prepare(void *stmt, const QString &statement);

// What a statement whose rows nobody reads did.
struct Executed {
    bool ok = false;
    qint64 rows = -1; // affected (matched, with the program's option bits) rows; -1 when none apply
    Failure failure;  // when !ok
};

// Runs a statement on the ODBC handle of an open QODBC connection, inside whatever transaction it
// has open; a result set it makes is dropped.
Executed execute(const QSqlDatabase &db, const QString &statement);

} // namespace platform::odbc
