/*
 * Turns the text of a server value into a typed cell in two steps. formOf runs once per column and
 * picks the kind callers see and the form its text is parsed by; storeCell then runs once per
 * value with that form. The small parsers move a pointer along the text and return false at the
 * first mismatch. Each store function appends only after the whole text has been accepted, so a
 * refused value has left nothing in the row and storeCell can put a NULL there.
 */
#include "platform/ClientCells.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <mysql.h>
#include <string>

namespace platform::client {

using odbc::DateCell;
using odbc::DateTimeCell;
using odbc::Kind;
using odbc::TimeCell;

namespace {

// The character set number MySQL gives to binary data. BLOB and TEXT columns share their type
// codes, and this number tells them apart.
constexpr unsigned BinaryCharset = 63;

// A run of digits at `p`, exactly `n` of them when n > 0.
bool digits(const char *&p, const char *end, size_t n, unsigned &out)
{
    const char *start = p;
    out = 0;
    while (p < end && *p >= '0' && *p <= '9' && (n == 0 || size_t(p - start) < n)) {
        // Checked before multiplying: from at most 100000000 the next step gives at most
        // 1000000009, which still fits 32 bits.
        if (out > 100000000u)
            return false;
        out = out * 10 + unsigned(*p - '0');
        ++p;
    }
    // With n = 4, "202-" fails here, while "20245" stops after four digits and leaves the 5 for
    // the caller's next check to refuse.
    return p > start && (n == 0 || size_t(p - start) == n);
}

bool expect(const char *&p, const char *end, char c)
{
    if (p >= end || *p != c)
        return false;
    ++p;
    return true;
}

// "YYYY-MM-DD"
bool date(const char *&p, const char *end, DateCell &d)
{
    unsigned y = 0, m = 0, g = 0;
    if (!digits(p, end, 4, y) || !expect(p, end, '-') || !digits(p, end, 2, m) || !expect(p, end, '-') ||
        !digits(p, end, 2, g))
        return false;
    // Only the digit counts have been checked, not the range of month and day. Four and two digits
    // always fit these types.
    d = {qint16(y), quint16(m), quint16(g)};
    return true;
}

// "HH:MM:SS" of a day (a longer or negative time has no cell of its kind), and its fraction in ns.
bool time(const char *&p, const char *end, TimeCell &t, quint32 &fraction)
{
    unsigned h = 0, m = 0, s = 0;
    if (!digits(p, end, 0, h) || !expect(p, end, ':') || !digits(p, end, 2, m) || !expect(p, end, ':') ||
        !digits(p, end, 2, s))
        return false;
    fraction = 0;
    if (p < end && *p == '.') {
        ++p;
        // The first digit is worth 100000000 ns and each later one a tenth of that: ".25" gives
        // 200000000 + 50000000. From the tenth digit the scale is 0, and the length check below
        // refuses the text.
        unsigned scale = 100000000u;
        const char *start = p;
        for (; p < end && *p >= '0' && *p <= '9'; ++p) {
            fraction += unsigned(*p - '0') * scale;
            scale /= 10;
        }
        if (p == start || p - start > 9)
            return false;
    }
    // Hours were read with any number of digits, so "123:00:00" gets this far and is refused here;
    // a minus sign already failed in digits().
    if (h > 23 || m > 59 || s > 59)
        return false;
    t = {quint16(h), quint16(m), quint16(s)};
    return true;
}

// The cell is the object's own bytes, so the type passed here fixes its size and layout. Integers
// therefore go in as 64 bits whatever the column's width.
template <typename T> void add(odbc::Rows &rows, const T &value)
{
    rows.addCell(&value, sizeof value);
}

bool storeSigned(odbc::Rows &rows, const char *text, const char *end)
{
    qint64 n = 0;
    const auto r = std::from_chars(text, end, n);
    // The number must use up the whole text: an empty text, "12a" or a value beyond 64 bits is
    // refused, not cut short.
    if (r.ec != std::errc() || r.ptr != end)
        return false;
    add(rows, n);
    return true;
}

bool storeUnsigned(odbc::Rows &rows, const char *text, const char *end)
{
    quint64 n = 0;
    const auto r = std::from_chars(text, end, n);
    if (r.ec != std::errc() || r.ptr != end)
        return false;
    add(rows, n);
    return true;
}

// A bit column's value: its bytes, most significant first.
bool storeBits(odbc::Rows &rows, const char *text, const char *end)
{
    if (end - text > 8)
        return false;
    quint64 n = 0;
    // Bytes 0x01 0x02 give 1 * 256 + 2 = 258. The quint8 cast keeps a byte from 0x80 up from being
    // sign-extended over the higher bits.
    for (const char *p = text; p < end; ++p)
        n = (n << 8) | quint8(*p);
    add(rows, n);
    return true;
}

bool storeReal(odbc::Rows &rows, const char *text, const char *end)
{
    double d = 0;
    const auto r = std::from_chars(text, end, d);
    // Out of range is let through because from_chars has then matched the text but left `d` unset;
    // strtod supplies the value, from a copy that ends in a zero byte.
    if (r.ptr != end || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range))
        return false;
    // A value below the smallest normal double is still the server's (strtod gives it as it is).
    if (r.ec == std::errc::result_out_of_range)
        d = std::strtod(std::string(text, end).c_str(), nullptr);
    add(rows, d);
    return true;
}

bool storeDate(odbc::Rows &rows, const char *p, const char *end)
{
    DateCell d{};
    if (!date(p, end, d) || p != end || (d.year == 0 && d.month == 0 && d.day == 0))
        return false;
    add(rows, d);
    return true;
}

bool storeTime(odbc::Rows &rows, const char *p, const char *end)
{
    // TimeCell has no place for a fraction: "12:30:45.5" is accepted and stored as 12:30:45.
    TimeCell t{};
    quint32 fraction = 0;
    if (!time(p, end, t, fraction) || p != end)
        return false;
    add(rows, t);
    return true;
}

bool storeDateTime(odbc::Rows &rows, const char *p, const char *end)
{
    DateCell d{};
    TimeCell t{};
    quint32 fraction = 0;
    // A date of zeros is refused whatever time follows it. In "2024-05-01 10:20:30.5" the fraction
    // is stored as 500000000.
    if (!date(p, end, d) || !expect(p, end, ' ') || !time(p, end, t, fraction) || p != end ||
        (d.year == 0 && d.month == 0 && d.day == 0))
        return false;
    add(rows, DateTimeCell{d.year, d.month, d.day, t.hour, t.minute, t.second, fraction});
    return true;
}

Kind integer(unsigned flags, Kind small, Kind smallUnsigned)
{
    return flags & UNSIGNED_FLAG ? smallUnsigned : small;
}

} // namespace

FieldForm formOf(int type, unsigned flags, unsigned charset, unsigned long length)
{
    const bool binary = charset == BinaryCharset;
    switch (type) {
    case MYSQL_TYPE_TINY:
        // The kind is UInt with or without the unsigned flag, but the text is parsed as signed, so
        // a -1 is still read.
        return {Kind::UInt, Form::Signed};
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_YEAR:
        // Signed parsing is enough for unsigned columns too: the largest 32-bit value, 4294967295,
        // fits a qint64.
        return {integer(flags, Kind::Int, Kind::UInt), Form::Signed};
    case MYSQL_TYPE_LONGLONG:
        // Unsigned values above 9223372036854775807 would fail the signed parser, hence a form of
        // their own.
        return flags & UNSIGNED_FLAG ? FieldForm{Kind::ULongLong, Form::Unsigned}
                                     : FieldForm{Kind::LongLong, Form::Signed};
    case MYSQL_TYPE_BIT:
        // Only a single bit becomes a number; a wider bit column keeps its bytes as they came.
        if (length > 1)
            return {Kind::Bytes, Form::Raw};
        return {integer(flags, Kind::Int, Kind::UInt), Form::Bits};
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_DOUBLE:
        return {Kind::Double, Form::Real};
    case MYSQL_TYPE_FLOAT: // a float column is read as its text
    case MYSQL_TYPE_NULL:
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
        return {Kind::Text, Form::Raw};
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return {Kind::Date, Form::Date};
    case MYSQL_TYPE_TIME:
    case MYSQL_TYPE_TIME2:
        return {Kind::Time, Form::Time};
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_DATETIME2:
    case MYSQL_TYPE_TIMESTAMP:
    case MYSQL_TYPE_TIMESTAMP2:
        return {Kind::DateTime, Form::DateTime};
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_JSON:
        return {binary ? Kind::Bytes : Kind::Text, Form::Raw};
    default:
        return {Kind::Bytes, Form::Raw};
    }
}

// Appends exactly one cell whatever the text holds, so the cells of a row stay in step with its
// columns.
void storeCell(odbc::Rows &rows, Form form, const char *text, size_t size)
{
    const char *end = text + size;
    bool stored = true;
    switch (form) {
    case Form::Raw:
        // Taken by size, not up to a zero byte, so binary values keep their zeros.
        rows.addCell(text, qsizetype(size));
        break;
    case Form::Signed:
        stored = storeSigned(rows, text, end);
        break;
    case Form::Unsigned:
        stored = storeUnsigned(rows, text, end);
        break;
    case Form::Bits:
        stored = storeBits(rows, text, end);
        break;
    case Form::Real:
        stored = storeReal(rows, text, end);
        break;
    case Form::Date:
        stored = storeDate(rows, text, end);
        break;
    case Form::Time:
        stored = storeTime(rows, text, end);
        break;
    case Form::DateTime:
        stored = storeDateTime(rows, text, end);
        break;
    }
    if (!stored)
        rows.addNull();
}

} // namespace platform::client
