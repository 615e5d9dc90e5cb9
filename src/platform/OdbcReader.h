#pragma once
// A statement's rows read on the ODBC handle of a Qt SQL connection through a row of buffers bound
// to its columns: the rows come one by one from the driver's copy of the result, never asked for
// again by their number, and go by blocks to the caller; texts as the bytes of the connection's
// character set (UTF-8: connectString asks for utf8mb4) decoded by the program, numbers and dates
// as C values. On the connection's own handle the read sees what its open transaction wrote and
// keeps the session's settings.

#include "platform/OdbcHandle.h"
#include "platform/OdbcRows.h"
#include "platform/RowReader.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <vector>

namespace platform::odbc {

// Tests: called before each row of a read is fetched (0 the first); false makes the read fail at that
// row, part way through its block.
inline std::function<bool(qsizetype row)> RowProbe;

class BoundReader : public RowReader {
public:
    // `db`: an open QODBC connection of this thread. Its handle is looked up again at each step, as
    // a reconnection replaces it: a statement of a closed connection is never touched again.
    explicit BoundReader(const QSqlDatabase &db);
    ~BoundReader() override;
    BoundReader(const BoundReader &) = delete;
    BoundReader &operator=(const BoundReader &) = delete;

    // Runs the statement (its text as OdbcText.h sends it); false on failure.
    bool execute(const QString &statement) override;
    const QList<Column> &columns() const override { return columns_; }
    bool fetch(Rows &rows) override;
    bool failed() const override { return failed_; }
    const Failure &failure() const override { return failure_; }

    // A bound buffer holds at most this many bytes of a text or binary value; the whole of a longer
    // one is taken from the same row, in pieces.
    static constexpr qsizetype LongValueCap = 2048;
    // The rows of a block: as many as fit in about this many bytes of bound buffers, within 100 to 1,000.
    static constexpr qsizetype BlockBytes = 4 * 1024 * 1024;

private:
    struct Bound {
        Kind kind;
        short cType;
        qsizetype offset; // of the indicator in a bound row; the value follows it
        qsizetype size;   // bytes of the value's buffer
    };
    void *handle() const;
    bool fail(short handleType, void *handle);
    bool failWith(const QString &text);
    bool failProbed();
    bool describe();
    bool bind();
    bool fetchRow(Rows &rows);
    void storeRow(Rows &rows, bool rowError);
    bool getData(int column, qsizetype hint, QByteArray &value);
    void storeBound(Rows &rows, int column) const;

    QString connection_;
    void *dbc_ = nullptr;
    void *stmt_ = nullptr;
    QList<Column> columns_;
    std::vector<Bound> bound_;
    std::vector<char> buffer_; // the bound row
    qsizetype rowSize_ = 0;
    qsizetype blockRows_ = 0;
    unsigned long fetched_ = 0;
    unsigned short status_ = 0;
    qsizetype blocks_ = 0;
    qsizetype rowsAsked_ = 0;
    QByteArray whole_; // a value longer than its buffer
    bool failed_ = false;
    bool done_ = false;
    Failure failure_;
};

} // namespace platform::odbc
