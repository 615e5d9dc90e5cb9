#pragma once
// Rows read from the database kept as bytes: one growing arena, each row's cells found by their end
// offsets (about a byte and a third each where every cell of a row is short, two bytes where the row's
// cells take at most 32 KB, four where they do not), and a cell's
// QVariant made only when it is read, typed as Qt's ODBC driver types it.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>
#include <cstddef>

namespace platform::odbc {

// What a column's values become. Callers switch on the QVariant's type, so these are Qt's ODBC
// driver's own: whole numbers as int or uint up to 32 bits and qlonglong/qulonglong above, a
// tinyint always uint, decimals and doubles as double (a float column as text), texts as QString,
// binary data as QByteArray, dates, times and timestamps as QDate, QTime and QDateTime. A text ends at
// its first NUL, as that driver ends it.
enum class Kind : quint8 { Text, Bytes, Int, UInt, LongLong, ULongLong, Double, Date, Time, DateTime };

struct Column {
    QString name;
    Kind kind = Kind::Text;
};

// How a cell of each fixed-size kind is kept: the value in native byte order, dates and times as
// their parts.
struct DateCell {
    qint16 year;
    quint16 month, day;
};
struct TimeCell {
    quint16 hour, minute, second;
};
struct DateTimeCell {
    qint16 year;
    quint16 month, day, hour, minute, second;
    quint32 fraction; // nanoseconds
};
// The bytes of a cell of a fixed-size kind (0 for texts and binary data).
qsizetype fixedSize(Kind kind);

// The value of a cell. A fixed-size cell whose bytes are not of its size is an invalid value of
// the column's type, never read past its end.
QVariant toVariant(Kind kind, QByteArrayView bytes);

// Typed reads of a cell straight from its bytes, for the callers that read many rows: each gives
// what toVariant's value gives, with no QVariant made.
// A text cell's characters (to the first NUL, as toVariant ends them).
QString textOf(QByteArrayView bytes);
// A whole-number cell (Int, UInt, LongLong, ULongLong) as its QVariant's toLongLong(); false for
// another kind or a cell not of its size.
bool integerOf(Kind kind, QByteArrayView bytes, qint64 &value);
// A Double cell; false for another kind or a cell not of its size.
bool doubleOf(Kind kind, QByteArrayView bytes, double &value);
// A Date cell's parts; false for another kind or a cell not of its size.
bool dateOf(Kind kind, QByteArrayView bytes, DateCell &value);

class Rows {
public:
    explicit Rows(int columns = 0);
    ~Rows();
    Rows(Rows &&other) noexcept;
    Rows &operator=(Rows &&other) noexcept;
    Rows(const Rows &) = delete;
    Rows &operator=(const Rows &) = delete;

    int columns() const { return columns_; }
    qsizetype count() const { return starts_.size(); }
    bool isNull(qsizetype row, int column) const;
    QByteArrayView cell(qsizetype row, int column) const;
    // Bytes held, the offsets included.
    qsizetype bytes() const { return size_ + starts_.size() * qsizetype(sizeof(qsizetype)); }

    // A row is built cell by cell, in column order; a row left short is completed with NULLs.
    void startRow();
    void addCell(const void *data, qsizetype size);
    void addNull();
    // Forgets the rows, keeping the memory for the next ones.
    void clear();

private:
    void narrowLast();
    bool compactLast(qsizetype start, qsizetype cells);
    qsizetype headerBytes(qsizetype start) const;
    void grow(qsizetype more);
    quint32 end(qsizetype row, int column) const;
    const char *firstCell(qsizetype row) const;
    void setEnd(int column, quint32 value);

    int columns_ = 0;
    char *data_ = nullptr;
    qsizetype size_ = 0, capacity_ = 0;
    QList<qsizetype> starts_;
    int filled_ = -1; // cells of the row being built; -1 when none is
};

} // namespace platform::odbc
