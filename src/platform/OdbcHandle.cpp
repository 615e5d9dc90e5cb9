/*
 * Reaches beneath Qt's SQL layer for the raw ODBC connection handle, and gathers the diagnostic
 * records of a handle into one Failure.
 */
#include "platform/OdbcHandle.h"

#include <QSqlDriver>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace platform::odbc {

void *connectionHandle(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return nullptr;
    // Qt's driver hands it over as SQLHANDLE, or as void* (Qt 6.4).
    const QVariant h = db.driver()->handle();
    // The variant's data is untyped, so its type name is checked before the cast below.
    if (!h.isValid() || (qstrcmp(h.typeName(), "SQLHANDLE") != 0 && qstrcmp(h.typeName(), "void*") != 0))
        return nullptr;
    return *static_cast<SQLHANDLE const *>(h.constData());
}

Failure diagnostics(short handleType, void *handle)
{
    Failure f;
    QStringList codes, texts;
    // Records are numbered from 1 and read until the driver has no more; a null handle gives an
    // empty Failure.
    for (SQLSMALLINT i = 1; handle; ++i) {
        SQLWCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN r =
            SQLGetDiagRecW(handleType, handle, i, state, &native, message, SQLSMALLINT(std::size(message)), &length);
        if (!SQL_SUCCEEDED(r))
            break;
        // The driver reports the full length even of a text it cut: 1500 becomes 1023, the
        // characters the buffer holds before its NUL.
        length = std::min<SQLSMALLINT>(length, SQLSMALLINT(std::size(message) - 1));
        codes << QString::number(native);
        texts << QString::fromUtf16(reinterpret_cast<const char16_t *>(message), length);
    }
    f.nativeCode = codes.join(';');
    f.text = texts.join(' ');
    return f;
}

} // namespace platform::odbc
