#include "platform/ServerLink.h"

#include <mysql.h>

namespace platform::link {

namespace {

// The data source's text keys of TLS, with the client library's option for each. The driver gives
// the first five, and the versions, only when one of the five is set; the revocation lists always.
struct TextKey {
    const char *key;
    QString odbc::Tls::*field;
    mysql_option option;
    bool withTls;
};
constexpr TextKey TextKeys[] = {
    {"SSLKEY", &odbc::Tls::key, MYSQL_OPT_SSL_KEY, true},
    {"SSLCERT", &odbc::Tls::cert, MYSQL_OPT_SSL_CERT, true},
    {"SSLCA", &odbc::Tls::ca, MYSQL_OPT_SSL_CA, true},
    {"SSLCAPATH", &odbc::Tls::caPath, MYSQL_OPT_SSL_CAPATH, true},
    {"SSLCIPHER", &odbc::Tls::cipher, MYSQL_OPT_SSL_CIPHER, true},
    {"TLSVERSION", &odbc::Tls::version, MARIADB_OPT_TLS_VERSION, true},
    {"SSLCRL", &odbc::Tls::crl, MYSQL_OPT_SSL_CRL, false},
    {"SSLCRLPATH", &odbc::Tls::crlPath, MYSQL_OPT_SSL_CRLPATH, false},
    {"TLSKEYPWD", &odbc::Tls::keyPassword, MARIADB_OPT_TLS_PASSPHRASE, false},
};
struct FlagKey {
    const char *key;
    bool odbc::Tls::*field;
};
constexpr FlagKey FlagKeys[] = {{"SSLVERIFY", &odbc::Tls::verify}, {"FORCETLS", &odbc::Tls::force}};

// A data source's flag as the driver reads it: a number, true when not 0.
bool flag(const QString &value)
{
    return value.trimmed().toLongLong() != 0;
}

// The driver takes the versions as a number of bits (1 TLSv1.1, 2 TLSv1.2, 4 TLSv1.3) or by name; the
// client library by name only.
QString versions(const QString &value)
{
    bool numero = false;
    const int bits = value.trimmed().toInt(&numero);
    if (!numero)
        return value.trimmed();
    QStringList names;
    const char *const byBit[] = {"TLSv1.1", "TLSv1.2", "TLSv1.3"};
    for (int i = 0; i < 3; ++i)
        if (bits & (1 << i))
            names << QString::fromLatin1(byBit[i]);
    return names.join(',');
}

QString valueOf(const QList<QPair<QString, QString>> &attributes, const char *key)
{
    for (const auto &a : attributes)
        if (a.first.trimmed().compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return a.second.trimmed();
    return {};
}

// The key's value in the user's data source, else in the system's.
QString lookUp(const QList<QPair<QString, QString>> &user, const QList<QPair<QString, QString>> &system,
               const char *key)
{
    const QString v = valueOf(user, key);
    return v.isEmpty() ? valueOf(system, key) : v;
}

} // namespace

Address addressOf(const odbc::Params &p)
{
    Address a;
    a.host = p.server.trimmed();
    a.port = p.port.trimmed().toUInt();
    a.tcp = a.port > 0;
    return a;
}

odbc::Tls tlsOfDataSource(const QString &dsn)
{
    odbc::Tls tls;
    if (dsn.trimmed().isEmpty())
        return tls;
    const auto user = odbc::readDataSource(dsn.trimmed());
    const auto system = odbc::readSystemDataSource(dsn.trimmed());
    for (const TextKey &k : TextKeys)
        tls.*k.field = lookUp(user, system, k.key);
    tls.version = versions(tls.version);
    for (const FlagKey &k : FlagKeys)
        tls.*k.field = flag(lookUp(user, system, k.key));
    return tls;
}

QList<QPair<QString, QString>> tlsAttributes(const odbc::Tls &tls)
{
    QList<QPair<QString, QString>> out;
    for (const TextKey &k : TextKeys)
        if (!(tls.*k.field).isEmpty())
            out.append({QString::fromLatin1(k.key), tls.*k.field});
    for (const FlagKey &k : FlagKeys)
        if (tls.*k.field)
            out.append({QString::fromLatin1(k.key), QStringLiteral("1")});
    return out;
}

void applyTls(st_mysql *mysql, const odbc::Tls &tls)
{
    const bool asked = tls.asked();
    for (const TextKey &k : TextKeys) {
        const QByteArray v = (tls.*k.field).toUtf8();
        if (!v.isEmpty() && (asked || !k.withTls))
            mysql_optionsv(mysql, k.option, v.constData());
    }
    const my_bool verify = tls.verify, enforce = asked;
    mysql_optionsv(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verify);
    if (enforce)
        mysql_optionsv(mysql, MYSQL_OPT_SSL_ENFORCE, &enforce);
}

QStringList sessionStatements()
{
    // SET NAMES does the same, but the driver refuses it.
    return {QStringLiteral("SET SESSION character_set_client=utf8mb4, character_set_connection=utf8mb4, "
                           "character_set_results=utf8mb4, autocommit=1, sql_auto_is_null=0, "
                           "sql_mode='NO_ENGINE_SUBSTITUTION', time_zone=@@global.time_zone"),
            QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ"),
            // On a cluster node a read waits for what the cluster certified before it; elsewhere
            // this changes nothing.
            QStringLiteral("SET SESSION wsrep_sync_wait = IF(@@global.wsrep_on, @@session.wsrep_sync_wait | 1, "
                           "@@session.wsrep_sync_wait)")};
}

} // namespace platform::link
