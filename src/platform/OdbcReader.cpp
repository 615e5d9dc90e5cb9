#include "platform/OdbcReader.h"

#include "platform/OdbcText.h"

#include <algorithm>
#include <cstring>
#include <sql.h>
#include <sqlext.h>
#include <type_traits>

namespace platform::odbc {

static_assert(std::is_same_v<SQLULEN, unsigned long> && std::is_same_v<SQLUSMALLINT, unsigned short>);
static_assert(sizeof(SQLWCHAR) == sizeof(QChar));
static_assert(sizeof(DateCell) == sizeof(SQL_DATE_STRUCT) && sizeof(TimeCell) == sizeof(SQL_TIME_STRUCT));
static_assert(sizeof(DateTimeCell) == sizeof(SQL_TIMESTAMP_STRUCT));

namespace {

// The value types of Qt's ODBC driver (Qt 6.4) for each SQL type the driver reports.
Kind kindOf(SQLSMALLINT sqlType, bool isUnsigned)
{
    switch (sqlType) {
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return Kind::Double;
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIT:
        return isUnsigned ? Kind::UInt : Kind::Int;
    case SQL_TINYINT:
        return Kind::UInt;
    case SQL_BIGINT:
        return isUnsigned ? Kind::ULongLong : Kind::LongLong;
    case SQL_DATE:
    case SQL_TYPE_DATE:
        return Kind::Date;
    case SQL_TIME:
    case SQL_TYPE_TIME:
        return Kind::Time;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
        return Kind::DateTime;
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_GUID:
    case SQL_REAL: // Qt's driver reads a float column as text
        return Kind::Text;
    default:
        return Kind::Bytes;
    }
}

SQLSMALLINT cTypeOf(Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return SQL_C_CHAR;
    case Kind::Bytes:
        return SQL_C_BINARY;
    case Kind::ULongLong:
        return SQL_C_UBIGINT;
    case Kind::Int:
    case Kind::UInt:
    case Kind::LongLong:
        return SQL_C_SBIGINT;
    case Kind::Double:
        return SQL_C_DOUBLE;
    case Kind::Date:
        return SQL_C_DATE;
    case Kind::Time:
        return SQL_C_TIME;
    case Kind::DateTime:
        return SQL_C_TIMESTAMP;
    }
    return SQL_C_BINARY;
}

bool variable(Kind kind)
{
    return kind == Kind::Text || kind == Kind::Bytes;
}

qsizetype align8(qsizetype n)
{
    return (n + 7) & ~qsizetype(7);
}

SQLLEN indicatorAt(const char *row, qsizetype offset)
{
    SQLLEN ind = 0;
    std::memcpy(&ind, row + offset, sizeof ind);
    return ind;
}

// A value longer than its buffer: the driver said how long, or that it does not know.
bool truncated(Kind kind, SQLLEN ind, qsizetype size)
{
    if (ind == SQL_NULL_DATA || !variable(kind))
        return false;
    // A text's buffer ends with the driver's NUL; a binary value fills it all.
    return ind == SQL_NO_TOTAL || ind > SQLLEN(kind == Kind::Text ? size - 1 : size);
}

} // namespace

BoundReader::BoundReader(const QSqlDatabase &db) : connection_(db.connectionName()), dbc_(connectionHandle(db)) {}

BoundReader::~BoundReader()
{
    // A statement of a connection closed since went with it.
    if (stmt_ && handle())
        SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
}

void *BoundReader::handle() const
{
    SQLHANDLE now = connectionHandle(QSqlDatabase::database(connection_, false));
    return now && now == dbc_ ? now : nullptr;
}

bool BoundReader::fail(short handleType, void *h)
{
    failed_ = true;
    failure_ = diagnostics(handleType, h);
    if (failure_.text.isEmpty() && handleType == SQL_HANDLE_STMT && dbc_ && handle())
        failure_ = diagnostics(SQL_HANDLE_DBC, dbc_);
    return false;
}

bool BoundReader::failWith(const QString &text)
{
    failed_ = true;
    failure_ = {QString(), text};
    return false;
}

// A test's probe stands for a link lost in the middle of the rows.
bool BoundReader::failProbed()
{
    failed_ = true;
    failure_ = {QStringLiteral("2013"), QStringLiteral("Lost connection to server during query (prova)")};
    return false;
}

bool BoundReader::execute(const QString &statement)
{
    if (!dbc_ || !handle())
        return failWith(QStringLiteral("connessione non aperta"));
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt_))) {
        stmt_ = nullptr;
        return fail(SQL_HANDLE_DBC, dbc_);
    }
    // Static: the driver keeps the whole result, so the connection serves the caller's other
    // statements while the rows are read.
    if (!SQL_SUCCEEDED(SQLSetStmtAttr(stmt_, SQL_ATTR_CURSOR_TYPE, SQLPOINTER(SQL_CURSOR_STATIC), 0)) ||
        !SQL_SUCCEEDED(SQLSetStmtAttr(stmt_, SQL_ATTR_CONCURRENCY, SQLPOINTER(SQL_CONCUR_READ_ONLY), 0)))
        return fail(SQL_HANDLE_STMT, stmt_);
    const SQLRETURN r = execDirect(stmt_, statement);
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA)
        return fail(SQL_HANDLE_STMT, stmt_);
    return describe() && bind();
}

bool BoundReader::describe()
{
    SQLSMALLINT n = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(stmt_, &n)))
        return fail(SQL_HANDLE_STMT, stmt_);
    rowSize_ = 0;
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(n); ++i) {
        std::vector<SQLWCHAR> name(256);
        SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
        SQLULEN columnSize = 0;
        SQLRETURN r = SQLDescribeColW(stmt_, i, name.data(), SQLSMALLINT(name.size()), &nameLength, &sqlType,
                                      &columnSize, &digits, &nullable);
        if (SQL_SUCCEEDED(r) && nameLength >= SQLSMALLINT(name.size())) {
            name.resize(size_t(nameLength) + 1);
            r = SQLDescribeColW(stmt_, i, name.data(), SQLSMALLINT(name.size()), &nameLength, &sqlType, &columnSize,
                                &digits, &nullable);
        }
        SQLLEN isUnsigned = SQL_FALSE, octets = 0;
        if (!SQL_SUCCEEDED(r) ||
            !SQL_SUCCEEDED(SQLColAttributeW(stmt_, i, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned)) ||
            !SQL_SUCCEEDED(SQLColAttributeW(stmt_, i, SQL_DESC_OCTET_LENGTH, nullptr, 0, nullptr, &octets)))
            return fail(SQL_HANDLE_STMT, stmt_);
        Column c;
        // The driver counts a name's length wrongly past a character it takes for half of a pair ("Ù",
        // "Ø"), one short for each: the name it wrote ends at its NUL.
        const auto end = std::find(name.begin(), name.end(), SQLWCHAR(0));
        c.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(name.data()), qsizetype(end - name.begin()));
        c.kind = kindOf(sqlType, isUnsigned != SQL_FALSE);
        Bound b;
        b.kind = c.kind;
        b.cType = cTypeOf(c.kind);
        if (variable(c.kind)) {
            // Four bytes a character at most in utf8mb4; a float's text is longer than its four bytes.
            const qsizetype longest = std::max<qsizetype>({qsizetype(octets), qsizetype(columnSize) * 4, 32});
            b.size = std::min(longest, LongValueCap) + (c.kind == Kind::Text ? 1 : 0);
        } else {
            b.size = fixedSize(c.kind);
        }
        b.offset = rowSize_;
        rowSize_ += align8(qsizetype(sizeof(SQLLEN)) + b.size);
        columns_ << c;
        bound_.push_back(b);
    }
    return true;
}

bool BoundReader::bind()
{
    if (columns_.isEmpty()) {
        done_ = true;
        return true;
    }
    blockRows_ = std::clamp<qsizetype>(BlockBytes / std::max<qsizetype>(rowSize_, 1), 100, 1000);
    buffer_.assign(size_t(rowSize_), 0);
    // One row a call: the driver converts a row as cheaply either way, a value longer than its buffer
    // is then taken from the row the driver stands on, and the bound row stays in the cache.
    if (!SQL_SUCCEEDED(SQLSetStmtAttr(stmt_, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(SQLULEN(1)), 0)) ||
        !SQL_SUCCEEDED(SQLSetStmtAttr(stmt_, SQL_ATTR_ROWS_FETCHED_PTR, &fetched_, 0)) ||
        !SQL_SUCCEEDED(SQLSetStmtAttr(stmt_, SQL_ATTR_ROW_STATUS_PTR, &status_, 0)))
        return fail(SQL_HANDLE_STMT, stmt_);
    for (size_t c = 0; c < bound_.size(); ++c) {
        const Bound &b = bound_[c];
        char *at = buffer_.data() + b.offset;
        if (!SQL_SUCCEEDED(SQLBindCol(stmt_, SQLUSMALLINT(c + 1), b.cType, at + sizeof(SQLLEN), SQLLEN(b.size),
                                      reinterpret_cast<SQLLEN *>(at))))
            return fail(SQL_HANDLE_STMT, stmt_);
    }
    return true;
}

bool BoundReader::fetch(Rows &rows)
{
    if (failed_ || done_)
        return false;
    if (!handle())
        return failWith(QStringLiteral("connessione chiusa durante la lettura"));
    if (FetchProbe && !FetchProbe(blocks_++))
        return failProbed();
    qsizetype n = 0;
    while (n < blockRows_ && fetchRow(rows))
        ++n;
    return !failed_ && n > 0;
}

// The next row appended to `rows`; false at the end of the rows and when the fetch failed.
bool BoundReader::fetchRow(Rows &rows)
{
    if (RowProbe && !RowProbe(rowsAsked_++))
        return failProbed();
    fetched_ = 0;
    status_ = SQL_ROW_SUCCESS;
    const SQLRETURN r = SQLFetchScroll(stmt_, SQL_FETCH_NEXT, 0);
    if (r == SQL_NO_DATA) {
        done_ = true;
        return false;
    }
    // A row with a value the driver could not convert comes as a failed fetch of that row alone.
    const bool rowError = fetched_ == 1 && status_ == SQL_ROW_ERROR;
    if (!SQL_SUCCEEDED(r) && !rowError)
        return fail(SQL_HANDLE_STMT, stmt_);
    if (fetched_ != 1)
        return failWith(QStringLiteral("il driver non ha dato la riga"));
    storeRow(rows, rowError);
    return true;
}

// The fetched row's cells: from the bound buffers, and the whole of a value longer than its buffer
// (every value of a row the driver failed) from the row itself.
void BoundReader::storeRow(Rows &rows, bool rowError)
{
    rows.startRow();
    for (int c = 0; c < int(bound_.size()); ++c) {
        const Bound &b = bound_[size_t(c)];
        const SQLLEN ind = indicatorAt(buffer_.data(), b.offset);
        if (!rowError && !truncated(b.kind, ind, b.size))
            storeBound(rows, c);
        else if (getData(c, !rowError && ind >= 0 ? qsizetype(ind) : -1, whole_))
            rows.addCell(whole_.constData(), whole_.size());
        else
            rows.addNull();
    }
}

// The whole value of a cell of the current row (`hint`: its length when known); false when the
// driver cannot give it, as Qt's driver then makes the cell NULL.
bool BoundReader::getData(int column, qsizetype hint, QByteArray &value)
{
    const Bound &b = bound_[size_t(column)];
    const SQLUSMALLINT number = SQLUSMALLINT(column + 1);
    value.clear();
    if (!variable(b.kind)) {
        char fixed[sizeof(SQL_TIMESTAMP_STRUCT)] = {};
        SQLLEN ind = 0;
        // The driver writes a fixed-size value whole; its length it may state as the SQL type's.
        if (!SQL_SUCCEEDED(SQLGetData(stmt_, number, b.cType, fixed, SQLLEN(b.size), &ind)) || ind == SQL_NULL_DATA)
            return false;
        value = QByteArray(fixed, b.size);
        return true;
    }
    const qsizetype nul = b.kind == Kind::Text ? 1 : 0;
    qsizetype chunk = hint >= 0 ? hint + nul : 64 * 1024;
    for (;;) {
        const qsizetype had = value.size();
        value.resize(had + chunk);
        SQLLEN ind = 0;
        const SQLRETURN r = SQLGetData(stmt_, number, b.cType, value.data() + had, SQLLEN(chunk), &ind);
        if (r == SQL_NO_DATA) {
            value.resize(had);
            return true;
        }
        if (!SQL_SUCCEEDED(r) || ind == SQL_NULL_DATA) {
            value.clear();
            return false;
        }
        if (ind != SQL_NO_TOTAL && ind <= SQLLEN(chunk - nul)) {
            value.resize(had + qsizetype(ind));
            return true;
        }
        // A piece: the buffer full but for the NUL that ends a text.
        value.resize(had + chunk - nul);
        chunk = ind == SQL_NO_TOTAL ? 64 * 1024 : qsizetype(ind) - (chunk - nul) + nul;
    }
}

void BoundReader::storeBound(Rows &rows, int column) const
{
    const Bound &b = bound_[size_t(column)];
    const SQLLEN ind = indicatorAt(buffer_.data(), b.offset);
    const char *value = buffer_.data() + b.offset + sizeof(SQLLEN);
    if (ind == SQL_NULL_DATA) {
        rows.addNull();
        return;
    }
    if (variable(b.kind)) {
        // A text's last byte is the NUL's: the installed driver writes a text as long as the buffer
        // there whole, one that keeps to the standard writes it short by a byte.
        const SQLLEN room = SQLLEN(b.kind == Kind::Text ? b.size - 1 : b.size);
        rows.addCell(value, qsizetype(std::clamp<SQLLEN>(ind, 0, room)));
        return;
    }
    rows.addCell(value, b.size);
}

} // namespace platform::odbc
