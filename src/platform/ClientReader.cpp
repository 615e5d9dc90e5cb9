/*
 * Opens a checked connection and streams the rows of one statement at a time from it.
 * Connection::open publishes its handle only once the session is set up and the server's identity
 * matches. Reader::execute sends the statement, marks the connection busy and fixes a form for
 * each column; fetch then pulls rows off the link block by block and hands each value to
 * storeCell. The busy flag is shared by both classes and is cleared when the result is released,
 * at its last row, on an error or in the reader's destructor.
 */
#include "platform/ClientReader.h"

#include "platform/ClientCells.h"
#include "platform/ServerLink.h"

#include <mutex>
#include <mysql.h>

namespace platform::client {

namespace {

// The library keeps only the latest error of a handle, so this has to run before another call on
// it.
odbc::Failure failureOf(MYSQL *m)
{
    return {QString::number(mysql_errno(m)), QString::fromUtf8(mysql_error(m))};
}

} // namespace

Connection::Connection() = default;

Connection::~Connection()
{
    close();
}

qint64 Connection::id() const
{
    return mysql_ ? qint64(mysql_thread_id(mysql_)) : 0;
}

// May be called repeatedly, since the handle is cleared. otherServer_ is left alone, so the reason
// for a refused open can still be asked.
void Connection::close()
{
    if (mysql_)
        mysql_close(mysql_);
    mysql_ = nullptr;
    busy_ = false;
}

namespace {

// Collects no result, so it suits statements without rows; after one that returns rows the caller
// must take the result before the next query, as identityOf does.
bool run(MYSQL *m, const QString &statement, odbc::Failure &failure)
{
    const QByteArray sql = statement.toUtf8();
    if (mysql_real_query(m, sql.constData(), sql.size()) == 0)
        return true;
    failure = failureOf(m);
    return false;
}

// The server's answer to link::IdentityQuery.
bool identityOf(MYSQL *m, QString &identity, odbc::Failure &failure)
{
    if (!run(m, QString::fromLatin1(link::IdentityQuery), failure))
        return false;
    MYSQL_RES *r = mysql_store_result(m);
    if (!r) {
        failure = failureOf(m);
        return false;
    }
    MYSQL_ROW row = mysql_fetch_row(r);
    // No row, or a NULL in it, gives an empty identity and not a failure; the comparison in open()
    // then decides.
    identity = row && row[0] ? QString::fromUtf8(row[0]) : QString();
    mysql_free_result(r);
    return true;
}

} // namespace

bool Connection::open(const Settings &s, odbc::Failure &failure)
{
    close();
    // The library's own set-up is not safe from two threads at once.
    static std::once_flag init;
    std::call_once(init, [] { mysql_library_init(0, nullptr, nullptr); });
    MYSQL *m = mysql_init(nullptr);
    if (!m) {
        failure = {QString(), QStringLiteral("memoria esaurita")};
        return false;
    }
    const unsigned timeout = 15;
    mysql_optionsv(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const link::Address a = link::addressOf(s.account);
    // The client library may pick a local socket for some host names; this holds it to TCP.
    if (a.tcp) {
        const unsigned protocol = MYSQL_PROTOCOL_TCP;
        mysql_optionsv(m, MYSQL_OPT_PROTOCOL, &protocol);
    }
    link::applyTls(m, s.account.tls);
    // Named variables keep the converted bytes alive while mysql_real_connect uses their pointers.
    const QByteArray host = a.host.toUtf8(), user = s.account.user.toUtf8(), password = s.account.password.toUtf8(),
                     database = s.account.database.trimmed().toUtf8();
    bool ok = mysql_real_connect(m, host.isEmpty() ? nullptr : host.constData(), user.constData(), password.constData(),
                                 database.isEmpty() ? nullptr : database.constData(), a.port, nullptr, 0) != nullptr;
    if (!ok)
        failure = failureOf(m);
    for (const QStringList &statements : {link::sessionStatements(), s.session})
        for (const QString &statement : statements)
            ok = ok && run(m, statement, failure);
    QString reached;
    ok = ok && identityOf(m, reached, failure);
    // Set only when the identity was really read and differs; a failed login or session statement
    // leaves it false.
    otherServer_ = ok && reached != s.identity;
    if (otherServer_) {
        failure = {QString(), "il server raggiunto [" + reached + "] non è quello della connessione del programma [" +
                                  s.identity + "]"};
        ok = false;
    }
    // mysql_ is still null here, so the handle is closed through `m` and isOpen() stays false.
    if (!ok) {
        mysql_close(m);
        return false;
    }
    mysql_ = m;
    return true;
}

Reader::Reader(Connection &connection) : connection_(connection) {}

Reader::~Reader()
{
    release();
}

void Reader::release()
{
    // Freeing an unbuffered result reads what is left of it from the link.
    if (result_)
        mysql_free_result(result_);
    // A reader turned away because the connection was busy has neither a result nor ownership, so
    // its destructor does not clear the flag of the reader at work.
    if (result_ || owner_)
        connection_.busy_ = false;
    result_ = nullptr;
    owner_ = false;
}

bool Reader::fail()
{
    return failWith(QString::number(mysql_errno(connection_.mysql_)),
                    QString::fromUtf8(mysql_error(connection_.mysql_)));
}

bool Reader::failWith(const QString &code, const QString &text)
{
    failed_ = true;
    failure_ = {code, text};
    return false;
}

// Serves one statement per reader: done_, failed_ and columns_ are not reset for a second.
bool Reader::execute(const QString &statement)
{
    MYSQL *m = connection_.mysql_;
    if (!m)
        return failWith(QString(), QStringLiteral("connessione non aperta"));
    if (connection_.busy_)
        return failWith(QString(), QStringLiteral("connessione occupata da un'altra lettura"));
    const QByteArray sql = statement.toUtf8();
    if (mysql_real_query(m, sql.constData(), sql.size()) != 0)
        return fail();
    // Does not load the rows: they stay on the link until fetch() asks for them, and until the
    // last is read the connection can take no other statement.
    result_ = mysql_use_result(m);
    if (!result_) {
        // No result although the statement has columns is an error; zero columns means it simply
        // returns no rows.
        if (mysql_field_count(m) != 0)
            return fail();
        done_ = true; // a statement without rows
        return true;
    }
    connection_.busy_ = true;
    owner_ = true;
    const unsigned n = mysql_num_fields(result_);
    const MYSQL_FIELD *fields = mysql_fetch_fields(result_);
    forms_ = std::make_unique<quint8[]>(n);
    columns_.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        const FieldForm f = formOf(fields[i].type, fields[i].flags, fields[i].charsetnr, fields[i].length);
        columns_.append({QString::fromUtf8(fields[i].name, fields[i].name_length), f.kind});
        forms_[i] = quint8(f.form);
    }
    return true;
}

bool Reader::fetch(odbc::Rows &rows)
{
    if (failed_ || done_)
        return false;
    if (odbc::FetchProbe && !odbc::FetchProbe(blocks_++)) {
        release();
        return failWith(QStringLiteral("2013"), QStringLiteral("Lost connection to server during query (prova)"));
    }
    const int n = int(columns_.size());
    // `rows` may already hold cells, so the byte limit counts only what this call adds.
    const qsizetype before = rows.bytes();
    qsizetype fetched = 0;
    // Both limits are tested before a row is read, so a block can pass BlockBytes by the size of
    // its last row.
    while (fetched < BlockRows && rows.bytes() - before < BlockBytes) {
        MYSQL_ROW row = mysql_fetch_row(result_);
        if (!row) {
            // The error is read before release(), whose library call could replace it.
            const bool error = mysql_errno(connection_.mysql_) != 0;
            if (error)
                fail();
            done_ = true;
            release();
            // Of 2500 rows the third call returns true with 500; of exactly 2000 it returns false
            // with none. After an error it is false even if rows were added.
            return !error && fetched > 0;
        }
        const unsigned long *lengths = mysql_fetch_lengths(result_);
        rows.startRow();
        for (int c = 0; c < n; ++c) {
            if (!row[c])
                rows.addNull();
            else
                storeCell(rows, Form(forms_[c]), row[c], lengths[c]);
        }
        ++fetched;
    }
    return true;
}

} // namespace platform::client
