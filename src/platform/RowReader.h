#pragma once
// What a reader of a statement's rows offers, whichever library fetches them: the statement run,
// its columns, its rows a block at a time, and whether the read failed before its last row.

#include "platform/OdbcHandle.h"
#include "platform/OdbcRows.h"

#include <QList>
#include <QString>
#include <functional>

namespace platform::odbc {

// Tests: called before each block of a read is fetched (0 the first); false makes that fetch fail
// as a link lost in the middle of the rows does.
inline std::function<bool(qsizetype block)> FetchProbe;

class RowReader {
public:
    virtual ~RowReader() = default;
    // Runs the statement; false on failure.
    virtual bool execute(const QString &statement) = 0;
    virtual const QList<Column> &columns() const = 0;
    // Appends the next block of rows to `rows` (of columns().size() columns). False at the end of
    // the rows, and when the read failed: failed() tells the two apart, so that a read cut off is
    // never taken for a whole one.
    virtual bool fetch(Rows &rows) = 0;
    virtual bool failed() const = 0;
    virtual const Failure &failure() const = 0;
};

} // namespace platform::odbc
