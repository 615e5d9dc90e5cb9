#include "platform/OdbcRows.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

namespace platform::odbc {

namespace {

// The end offset of a cell, relative to its row's first cell byte; the top bit marks an SQL NULL.
constexpr quint32 NullBit = 0x80000000u;
constexpr quint32 OffsetMask = ~NullBit;
// A finished row whose cells take at most NarrowMask bytes keeps its ends in two bytes each, the top
// bit the NULL's; its start says so.
constexpr quint16 NarrowNull = 0x8000u;
constexpr quint16 NarrowMask = 0x7fffu;
constexpr qsizetype NarrowRow = qsizetype(1) << 62;
// A finished row of at most CompactColumns columns whose every cell is shorter than 256 bytes keeps
// one byte of each end (its low byte) and a bitmap of the cells where the end's high part moved on
// by one (so end i is 256 times the bits set up to i, plus its low byte), and a bitmap of its NULLs
// only when it has one: some 1.3 bytes a cell in place of two.
constexpr qsizetype CompactRow = qsizetype(1) << 61;
constexpr qsizetype CompactNulls = qsizetype(1) << 60;
constexpr qsizetype PositionMask = (qsizetype(1) << 60) - 1;
constexpr int CompactColumns = 64;

qsizetype bitmapBytes(int columns)
{
    return (qsizetype(columns) + 7) / 8;
}

// A row's bitmap, read as eight bytes: the arena keeps BitmapSlack bytes past its last one, and
// the bits past the row's columns are never looked at.
constexpr qsizetype BitmapSlack = 8;
quint64 bitmap(const char *at)
{
    quint64 bits = 0;
    std::memcpy(&bits, at, sizeof bits);
    return qFromLittleEndian(bits);
}

// The end of cell `column` of a compact row from its header's low byte and its bitmap of moves.
quint32 compactEnd(const char *header, quint64 wraps, int column)
{
    return quint32(std::popcount(wraps & (~quint64(0) >> (63 - column)))) << 8 | quint8(header[column]);
}

template <typename T> bool read(QByteArrayView bytes, T &out)
{
    if (bytes.size() != qsizetype(sizeof(T)))
        return false;
    std::memcpy(&out, bytes.data(), sizeof(T));
    return true;
}

QVariant number(Kind kind, QByteArrayView bytes)
{
    qint64 n = 0;
    if (!read(bytes, n))
        return {};
    switch (kind) {
    case Kind::Int:
        return QVariant(int(n));
    case Kind::UInt:
        // As the driver hands a signed tinyint over as unsigned: -1 is 4294967295.
        return QVariant(uint(n));
    case Kind::ULongLong:
        return QVariant(qulonglong(n));
    default:
        return QVariant(qlonglong(n));
    }
}

} // namespace

qsizetype fixedSize(Kind kind)
{
    switch (kind) {
    case Kind::Int:
    case Kind::UInt:
    case Kind::LongLong:
    case Kind::ULongLong:
        return sizeof(qint64);
    case Kind::Double:
        return sizeof(double);
    case Kind::Date:
        return sizeof(DateCell);
    case Kind::Time:
        return sizeof(TimeCell);
    case Kind::DateTime:
        return sizeof(DateTimeCell);
    case Kind::Text:
    case Kind::Bytes:
        break;
    }
    return 0;
}

QString textOf(QByteArrayView bytes)
{
    // Qt's driver ends a text at its first NUL.
    const void *nul = bytes.isEmpty() ? nullptr : std::memchr(bytes.data(), 0, size_t(bytes.size()));
    const qsizetype n = nul ? static_cast<const char *>(nul) - bytes.data() : bytes.size();
    return QString::fromUtf8(bytes.data(), n);
}

bool integerOf(Kind kind, QByteArrayView bytes, qint64 &value)
{
    if (kind != Kind::Int && kind != Kind::UInt && kind != Kind::LongLong && kind != Kind::ULongLong)
        return false;
    if (!read(bytes, value))
        return false;
    // The width the QVariant holds: a signed tinyint of -1 is 4294967295 there too.
    if (kind == Kind::Int)
        value = int(value);
    else if (kind == Kind::UInt)
        value = uint(value);
    return true;
}

bool doubleOf(Kind kind, QByteArrayView bytes, double &value)
{
    return kind == Kind::Double && read(bytes, value);
}

bool dateOf(Kind kind, QByteArrayView bytes, DateCell &value)
{
    return kind == Kind::Date && read(bytes, value);
}

QVariant toVariant(Kind kind, QByteArrayView bytes)
{
    switch (kind) {
    case Kind::Text:
        return QVariant(textOf(bytes));
    case Kind::Bytes:
        return QVariant(bytes.toByteArray());
    case Kind::Int:
    case Kind::UInt:
    case Kind::LongLong:
    case Kind::ULongLong:
        return number(kind, bytes);
    case Kind::Double: {
        double d = 0;
        return read(bytes, d) ? QVariant(d) : QVariant();
    }
    case Kind::Date: {
        DateCell d{};
        return read(bytes, d) ? QVariant(QDate(d.year, d.month, d.day)) : QVariant();
    }
    case Kind::Time: {
        TimeCell t{};
        return read(bytes, t) ? QVariant(QTime(t.hour, t.minute, t.second)) : QVariant();
    }
    case Kind::DateTime: {
        DateTimeCell t{};
        if (!read(bytes, t))
            return {};
        return QVariant(
            QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000))));
    }
    }
    return {};
}

Rows::Rows(int columns) : columns_(std::max(0, columns)) {}

Rows::~Rows()
{
    std::free(data_);
}

Rows::Rows(Rows &&other) noexcept
    : columns_(other.columns_), data_(other.data_), size_(other.size_), capacity_(other.capacity_),
      starts_(std::move(other.starts_)), filled_(other.filled_)
{
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
    other.starts_.clear();
    other.filled_ = -1;
}

Rows &Rows::operator=(Rows &&other) noexcept
{
    if (this != &other) {
        std::free(data_);
        columns_ = other.columns_;
        data_ = other.data_;
        size_ = other.size_;
        capacity_ = other.capacity_;
        starts_ = std::move(other.starts_);
        filled_ = other.filled_;
        other.data_ = nullptr;
        other.size_ = other.capacity_ = 0;
        other.starts_.clear();
        other.filled_ = -1;
    }
    return *this;
}

void Rows::grow(qsizetype more)
{
    if (size_ + more + BitmapSlack <= capacity_)
        return;
    // realloc moves a large block by remapping its pages, not by copying them.
    const qsizetype wanted = std::max({size_ + more + BitmapSlack, capacity_ + capacity_ / 2, qsizetype(64 * 1024)});
    void *p = std::realloc(data_, size_t(wanted));
    if (!p)
        throw std::bad_alloc();
    data_ = static_cast<char *>(p);
    capacity_ = wanted;
}

quint32 Rows::end(qsizetype row, int column) const
{
    const qsizetype start = starts_[row];
    const char *header = data_ + (start & PositionMask);
    if (start & CompactRow) {
        quint32 e = compactEnd(header, bitmap(header + columns_), column);
        if ((start & CompactNulls) && (bitmap(header + columns_ + bitmapBytes(columns_)) >> column & 1))
            e |= NullBit;
        return e;
    }
    if (start & NarrowRow) {
        quint16 e = 0;
        std::memcpy(&e, header + qsizetype(column) * 2, 2);
        return (e & NarrowNull ? NullBit : 0u) | (e & NarrowMask);
    }
    quint32 e = 0;
    std::memcpy(&e, header + qsizetype(column) * 4, 4);
    return e;
}

qsizetype Rows::headerBytes(qsizetype start) const
{
    if (start & CompactRow)
        return columns_ + bitmapBytes(columns_) * (start & CompactNulls ? 2 : 1);
    return qsizetype(columns_) * (start & NarrowRow ? 2 : 4);
}

const char *Rows::firstCell(qsizetype row) const
{
    const qsizetype start = starts_[row];
    return data_ + (start & PositionMask) + headerBytes(start);
}

void Rows::setEnd(int column, quint32 value)
{
    std::memcpy(data_ + starts_.last() + qsizetype(column) * 4, &value, 4);
}

// The row last built, once no cell is added to it, takes fewer bytes for its ends where its cells are
// short: most rows then cost a third of the bytes of their ends, or half.
void Rows::narrowLast()
{
    if (filled_ < 0 || starts_.isEmpty())
        return;
    const qsizetype start = starts_.last();
    const qsizetype wide = qsizetype(columns_) * 4;
    const qsizetype cells = size_ - start - wide;
    if (compactLast(start, cells))
        return;
    if (cells > NarrowMask)
        return;
    // Each end is read before its two bytes, or a later end's, are written over.
    for (int c = 0; c < columns_; ++c) {
        const quint32 e = end(starts_.size() - 1, c);
        const quint16 n = quint16((e & NullBit ? NarrowNull : 0u) | (e & OffsetMask));
        std::memcpy(data_ + start + qsizetype(c) * 2, &n, 2);
    }
    const qsizetype narrow = qsizetype(columns_) * 2;
    std::memmove(data_ + start + narrow, data_ + start + wide, size_t(cells));
    size_ -= wide - narrow;
    starts_.last() |= NarrowRow;
}

// The compact form of the row last built, when its cells allow it (false, the row left wide).
bool Rows::compactLast(qsizetype start, qsizetype cells)
{
    if (columns_ > CompactColumns || columns_ == 0)
        return false;
    quint32 ends[CompactColumns];
    quint64 wraps = 0, nulls = 0;
    quint32 previous = 0;
    for (int c = 0; c < columns_; ++c) {
        const quint32 e = end(starts_.size() - 1, c);
        // A cell the row was left short of ends at 0: a NULL ending where the cell before it does.
        ends[c] = std::max(e & OffsetMask, previous);
        if ((ends[c] >> 8) > (previous >> 8) + 1)
            return false;
        wraps |= quint64((ends[c] >> 8) - (previous >> 8)) << c;
        nulls |= quint64(e & NullBit ? 1 : 0) << c;
        previous = ends[c];
    }
    const qsizetype b = bitmapBytes(columns_);
    const qsizetype header = columns_ + b * (nulls ? 2 : 1);
    char *h = data_ + start;
    for (int c = 0; c < columns_; ++c)
        h[c] = char(quint8(ends[c]));
    const quint64 w = qToLittleEndian(wraps), n = qToLittleEndian(nulls);
    std::memcpy(h + columns_, &w, size_t(b));
    if (nulls)
        std::memcpy(h + columns_ + b, &n, size_t(b));
    std::memmove(h + header, h + qsizetype(columns_) * 4, size_t(cells));
    size_ -= qsizetype(columns_) * 4 - header;
    starts_.last() |= CompactRow | (nulls ? CompactNulls : 0);
    return true;
}

void Rows::startRow()
{
    narrowLast();
    // Ends and cells are read by memcpy: a row starts anywhere.
    const qsizetype header = qsizetype(columns_) * 4;
    grow(header);
    starts_.append(size_);
    // A cell never written reads as NULL.
    for (int c = 0; c < columns_; ++c)
        setEnd(c, NullBit);
    size_ += header;
    filled_ = 0;
}

void Rows::addCell(const void *data, qsizetype size)
{
    if (filled_ < 0 || filled_ >= columns_)
        return;
    grow(size);
    if (size > 0)
        std::memcpy(data_ + size_, data, size_t(size));
    size_ += size;
    const qsizetype first = starts_.last() + qsizetype(columns_) * 4;
    setEnd(filled_++, quint32(size_ - first));
}

void Rows::addNull()
{
    if (filled_ < 0 || filled_ >= columns_)
        return;
    const qsizetype first = starts_.last() + qsizetype(columns_) * 4;
    setEnd(filled_++, quint32(size_ - first) | NullBit);
}

bool Rows::isNull(qsizetype row, int column) const
{
    if (row < 0 || row >= count() || column < 0 || column >= columns_)
        return true;
    return (end(row, column) & NullBit) != 0;
}

QByteArrayView Rows::cell(qsizetype row, int column) const
{
    if (row < 0 || row >= count() || column < 0 || column >= columns_)
        return {};
    quint32 e = 0, s = 0;
    if (const qsizetype start = starts_[row]; start & CompactRow) {
        // Both ends from one read of the row's bitmap.
        const char *header = data_ + (start & PositionMask);
        const quint64 wraps = bitmap(header + columns_);
        e = compactEnd(header, wraps, column);
        s = column == 0 ? 0 : compactEnd(header, wraps, column - 1);
    } else {
        e = end(row, column) & OffsetMask;
        s = column == 0 ? 0 : end(row, column - 1) & OffsetMask;
    }
    if (e <= s)
        return {};
    return QByteArrayView(firstCell(row) + s, qsizetype(e - s));
}

void Rows::clear()
{
    size_ = 0;
    starts_.resize(0);
    filled_ = -1;
}

} // namespace platform::odbc
