#include "platform/OdbcText.h"

#include <cstring>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#include <vector>

namespace platform::odbc {

namespace {

// How the driver walks a wide text: this unit and the next are one character.
bool driverPairStart(char16_t unit)
{
    return (unit & 0xFC) == 0xD8;
}

// The driver reads the units as its own wide characters.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));

SQLWCHAR *driverUnits(WideText &w)
{
    return reinterpret_cast<SQLWCHAR *>(w.units.data());
}

} // namespace

// Exactly the text's units, no terminator, so that a read past them is a fault memcheck sees.
WideText wideText(const QString &statement)
{
    WideText w;
    const qsizetype n = statement.size();
    qsizetype i = 0;
    while (i < n) {
        i += driverPairStart(statement[i].unicode()) ? 2 : 1;
        ++w.characters;
    }
    // A last unit taken for a pair's first half would pair with what follows the text: a blank,
    // harmless at a statement's end, is its partner.
    w.units.resize(size_t(i));
    std::memcpy(w.units.data(), statement.utf16(), size_t(n) * sizeof(char16_t));
    if (i > n)
        w.units.back() = u' ';
    return w;
}

bool ranToEnd(short driverReturn)
{
    // An UPDATE or DELETE that matched no row answers SQL_NO_DATA.
    return SQL_SUCCEEDED(driverReturn) || driverReturn == SQL_NO_DATA;
}

short execDirect(void *stmt, const QString &statement)
{
    WideText w = wideText(statement);
    return SQLExecDirectW(static_cast<SQLHSTMT>(stmt), driverUnits(w), w.characters);
}

short prepare(void *stmt, const QString &statement)
{
    WideText w = wideText(statement);
    return SQLPrepareW(static_cast<SQLHSTMT>(stmt), driverUnits(w), w.characters);
}

Executed execute(const QSqlDatabase &db, const QString &statement)
{
    Executed e;
    SQLHDBC dbc = connectionHandle(db);
    SQLHSTMT stmt = nullptr;
    if (!dbc)
        return e;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt))) {
        e.failure = diagnostics(SQL_HANDLE_DBC, dbc);
        return e;
    }
    if (ranToEnd(execDirect(stmt, statement))) {
        SQLLEN rows = -1;
        e.ok = true;
        if (SQL_SUCCEEDED(SQLRowCount(stmt, &rows)))
            e.rows = rows;
    } else {
        e.failure = diagnostics(SQL_HANDLE_STMT, stmt);
        if (e.failure.text.isEmpty())
            e.failure = diagnostics(SQL_HANDLE_DBC, dbc);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return e;
}

} // namespace platform::odbc
