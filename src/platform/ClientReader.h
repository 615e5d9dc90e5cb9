#pragma once
// A statement's rows read through the MariaDB client library on a connection of its own, as the
// server sends them: each block of rows is fetched from the link when the caller asks for it, so
// memory holds one block whatever the result's size (the ODBC driver keeps the whole result before
// the first row). Values become the same cells as the ODBC reader's (ClientCells.h).

#include "platform/Odbc.h"
#include "platform/RowReader.h"

#include <QString>
#include <QStringList>
#include <memory>

struct st_mysql;
struct st_mysql_res;

namespace platform::client {

// What a connection is opened with: the target's parameters, as its ODBC connection was opened with
// them (ServerLink.h: the same address, TLS settings and session), and the server it must find.
struct Settings {
    odbc::Params account; // its password is never logged
    // Run once the session of link::sessionStatements is set up (what the target adds to it).
    QStringList session;
    // What link::IdentityQuery read on the target's connection: a connection that reads another
    // (the default socket, a tunnel or a balancer leading elsewhere) is refused, as is one that
    // has nothing to compare with.
    QString identity;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the connection, sets up its session and checks the server it reached; false with the
    // library's text, or with why the server is not the one expected.
    bool open(const Settings &settings, odbc::Failure &failure);
    bool isOpen() const { return mysql_ != nullptr; }
    // The last open() reached a server other than the one expected.
    bool otherServer() const { return otherServer_; }
    // The server's id of the connection (KILL QUERY takes it), 0 when it is not open.
    qint64 id() const;
    // A reader's result is open on it: another statement must wait for its last row.
    bool busy() const { return busy_; }
    void close();

private:
    friend class Reader;
    st_mysql *mysql_ = nullptr;
    bool busy_ = false;
    bool otherServer_ = false;
};

class Reader : public odbc::RowReader {
public:
    // `connection` must stay open while this reader lives; one reader at a time on it.
    explicit Reader(Connection &connection);
    // A read left before its last row is read to its end: the connection then serves again.
    ~Reader() override;
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    // Sends the statement as UTF-8 (the connection's character set).
    bool execute(const QString &statement) override;
    const QList<odbc::Column> &columns() const override { return columns_; }
    bool fetch(odbc::Rows &rows) override;
    bool failed() const override { return failed_; }
    const odbc::Failure &failure() const override { return failure_; }

    // A block ends at this many rows, or once its cells pass BlockBytes.
    static constexpr qsizetype BlockRows = 1000;
    static constexpr qsizetype BlockBytes = 4 * 1024 * 1024;

private:
    bool fail();
    bool failWith(const QString &code, const QString &text);
    void release();

    Connection &connection_;
    st_mysql_res *result_ = nullptr;
    QList<odbc::Column> columns_;
    std::unique_ptr<quint8[]> forms_;
    qsizetype blocks_ = 0;
    bool owner_ = false; // this reader's result keeps the connection busy
    bool failed_ = false;
    bool done_ = false;
    odbc::Failure failure_;
};

} // namespace platform::client
