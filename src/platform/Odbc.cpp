/*
 * Builds ODBC connection strings, opens Qt connections with them and reads or writes data sources
 * through the ODBC installer library. open() chains connectString(), which resolves the driver
 * name, and setupSession(), so a connection counts as open only once its session statements have
 * run. The data source functions share the installer's process-wide config mode: each selects user
 * or system entries and puts back ODBC_BOTH_DSN before it returns.
 */
#include "platform/Odbc.h"

#include "platform/ServerLink.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstring>
#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

namespace platform::odbc {

namespace {

QStringList installedDrivers()
{
    QStringList out;
    char buf[8192] = {};
    WORD used = 0;
    if (!SQLGetInstalledDrivers(buf, sizeof buf, &used))
        return out;
    // The names lie one after another, each ended by a zero byte, and an empty name ends the list:
    // "A\0B\0\0" gives A and B.
    for (const char *p = buf; *p; p += std::strlen(p) + 1)
        out << QString::fromLocal8Bit(p);
    return out;
}

QString braced(const QString &name)
{
    QString n = name.trimmed();
    if (n.startsWith('{') && n.endsWith('}'))
        return n;
    return '{' + n + '}';
}

// A value in a connection string: braces protect ';' and '=' inside it.
QString value(const QString &v)
{
    // A closing brace inside the value is doubled so that it does not end the quoting: "a;b}c"
    // becomes "{a;b}}c}". Plain values pass unchanged.
    if (v.contains(';') || v.contains('{') || v.contains('}') || v.contains('=') || v.startsWith(' ') ||
        v.endsWith(' ')) {
        QString escaped = v;
        escaped.replace("}", "}}");
        return '{' + escaped + '}';
    }
    return v;
}

} // namespace

// The result is always in braces; writeDataSource() relies on that when it strips the first and
// last character.
QString resolveDriver(const QString &configured)
{
    QString bare = configured.trimmed();
    if (bare.startsWith('{') && bare.endsWith('}'))
        bare = bare.mid(1, bare.size() - 2);
    const QStringList drivers = installedDrivers();
    if (drivers.contains(bare))
        return braced(bare);
    // An empty name, or one of the MySQL family that is not installed under that exact name, falls
    // back to an installed relative: "MariaDB Unicode" first, then the first driver with mariadb
    // or mysql in its name.
    if (bare.isEmpty() || bare.contains("mysql", Qt::CaseInsensitive) ||
        bare.contains("mariadb", Qt::CaseInsensitive)) {
        for (const QString &d : drivers)
            if (d.compare("MariaDB Unicode", Qt::CaseInsensitive) == 0)
                return braced(d);
        for (const QString &d : drivers)
            if (d.contains("mariadb", Qt::CaseInsensitive) || d.contains("mysql", Qt::CaseInsensitive))
                return braced(d);
        // Nothing suitable is installed: a name is still returned, and the failure shows when the
        // connection is opened.
        return "{MariaDB Unicode}";
    }
    return braced(bare);
}

QString connectString(const Params &p)
{
    QStringList parts;
    parts << "DRIVER=" + resolveDriver(p.driver);
    parts << "SERVER=" + value(p.server.trimmed());
    if (!p.port.trimmed().isEmpty())
        parts << "PORT=" + p.port.trimmed();
    parts << "UID=" + value(p.user);
    parts << "PWD=" + value(p.password);
    if (!p.database.trimmed().isEmpty())
        parts << "DATABASE=" + value(p.database.trimmed());
    // Bit 1 and 2 (3) of the MySQL option: found rows count as affected, large packets.
    QString option = p.option.trimmed();
    bool ok = false;
    // An empty or non-numeric option gives 3. A configured "8" is kept and, with the next step,
    // becomes 10.
    qlonglong bits = option.toLongLong(&ok);
    if (!ok)
        bits = 3;
    bits |= 2; // matched-row counts are relied on by callers
    // Cleared last, so a configured option cannot turn multiple statements back on.
    if (p.singleStatement)
        bits &= ~MultiStatementsOption;
    parts << "OPTION=" + QString::number(bits);
    parts << "CHARSET=utf8mb4";
    for (const auto &[key, v] : link::tlsAttributes(p.tls))
        parts << key + "=" + value(v);
    return parts.join(';');
}

// Stops at the first statement that fails and returns its error text; the connection itself is not
// closed here.
bool setupSession(QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    for (const QString &statement : link::sessionStatements())
        if (!q.exec(statement)) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
    return true;
}

bool open(const QString &connectionName, const Params &p, QString *error)
{
    // A name may be opened again, also after a failed attempt, which leaves it registered: the old
    // connection is closed and removed first.
    if (QSqlDatabase::contains(connectionName)) {
        {
            // The inner block destroys this handle before removeDatabase(), since Qt requires that
            // no QSqlDatabase object still uses the connection. The false keeps the lookup from
            // opening it.
            QSqlDatabase old = QSqlDatabase::database(connectionName, false);
            old.close();
        }
        QSqlDatabase::removeDatabase(connectionName);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", connectionName);
    db.setDatabaseName(connectString(p));
    db.setConnectOptions("SQL_ATTR_LOGIN_TIMEOUT=15");
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    return setupSession(db, error);
}

Outcome writeDataSource(const QString &name, const QString &driver, const QList<QPair<QString, QString>> &attributes,
                        QString *error)
{
    // Reads the installer's first error before anything else calls the library, then restores the
    // shared config mode, which every exit after the mode change needs.
    auto fail = [&](const char *what) {
        if (error) {
            DWORD code = 0;
            char msg[512] = {};
            WORD len = 0;
            SQLInstallerError(1, &code, msg, sizeof msg, &len);
            *error = QString::fromLatin1(what) + ": " + QString::fromLocal8Bit(msg);
        }
        SQLSetConfigMode(ODBC_BOTH_DSN);
        return false;
    };
    QString bare = resolveDriver(driver);
    bare = bare.mid(1, bare.size() - 2);
    const QByteArray n = name.toLocal8Bit();
    auto secret = [](const QString &key) {
        return key.compare("pwd", Qt::CaseInsensitive) == 0 || key.compare("password", Qt::CaseInsensitive) == 0;
    };
    // Writing the data source drops its attributes: those the list does not name (the firm's TLS
    // settings, its own notes) are written back.
    QList<QPair<QString, QString>> all = attributes;
    // Must run before SQLWriteDSNToIni(), which removes the old section. The old driver entry is
    // left out because the new driver is written with the section; names are compared without
    // regard to case, so a new "Server" replaces an old "SERVER".
    for (const auto &old : readDataSource(name)) {
        const QString key = old.first.trimmed();
        bool named = key.compare("driver", Qt::CaseInsensitive) == 0;
        for (const auto &a : attributes)
            named = named || a.first.trimmed().compare(key, Qt::CaseInsensitive) == 0;
        if (!named)
            all.append(old);
    }
    SQLSetConfigMode(ODBC_USER_DSN);
    if (!SQLWriteDSNToIni(n.constData(), bare.toLocal8Bit().constData()))
        return fail("SQLWriteDSNToIni");
    for (const auto &a : all) {
        const QString key = a.first.trimmed();
        // Passwords are not written, whether they come from the caller's list or from the old
        // entries, so the rewritten data source holds none.
        if (secret(key))
            continue;
        if (!SQLWritePrivateProfileString(n.constData(), key.toLocal8Bit().constData(),
                                          a.second.toLocal8Bit().constData(), "odbc.ini"))
            return fail("SQLWritePrivateProfileString");
    }
    SQLSetConfigMode(ODBC_BOTH_DSN);
    return true;
}

namespace {

QList<QPair<QString, QString>> readDataSourceIn(const QString &name, UWORD mode)
{
    QList<QPair<QString, QString>> out;
    const QByteArray n = name.toLocal8Bit();
    char keys[4096] = {};
    SQLSetConfigMode(mode);
    // A null key asks for the names of all keys in the section, in the same zero-separated form as
    // the driver list. An unknown data source gives no names and so an empty list.
    int len = SQLGetPrivateProfileString(n.constData(), nullptr, "", keys, sizeof keys, "odbc.ini");
    for (const char *k = keys; len > 0 && *k && k < keys + len; k += std::strlen(k) + 1) {
        char value[1024] = {};
        SQLGetPrivateProfileString(n.constData(), k, "", value, sizeof value, "odbc.ini");
        out.append({QString::fromLocal8Bit(k), QString::fromLocal8Bit(value)});
    }
    // The mode is global to the process; left as it was set, later lookups would see only one kind
    // of data source.
    SQLSetConfigMode(ODBC_BOTH_DSN);
    return out;
}

} // namespace

QList<QPair<QString, QString>> readDataSource(const QString &name)
{
    return readDataSourceIn(name, ODBC_USER_DSN);
}

QList<QPair<QString, QString>> readSystemDataSource(const QString &name)
{
    return readDataSourceIn(name, ODBC_SYSTEM_DSN);
}

} // namespace platform::odbc
