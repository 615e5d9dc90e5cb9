// Rows kept as bytes: each cell comes back as it went in, and a cell's value is made as Qt's ODBC
// driver types it, never from bytes that are not of its size.
#include "platform/OdbcRows.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>
#include <optional>

using platform::odbc::Kind;
using platform::odbc::Rows;

namespace {

template <typename T> QByteArray bytesOf(const T &v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), sizeof v);
}

} // namespace

TEST(RigheOdbc, EveryCellComesBackAsItWentIn)
{
    // Cells of every length, NULLs among them, in rows enough to move the arena more than once.
    const QByteArray grande(100000, 'g');
    const std::optional<QByteArray> celle[] = {QByteArray("uno"), std::nullopt, QByteArray(), grande,
                                               QByteArray("\0x\0", 3)};
    Rows rows(3);
    const int righe = 5000;
    auto cella = [&](int r, int c) { return celle[(r * 3 + c) % std::size(celle)]; };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "new" : "after clear()");
        rows.clear();
        for (int r = 0; r < righe; ++r) {
            rows.startRow();
            for (int c = 0; c < 3; ++c) {
                const auto v = cella(r, c);
                if (v)
                    rows.addCell(v->constData(), v->size());
                else
                    rows.addNull();
            }
        }
        ASSERT_EQ(rows.count(), righe);
        for (int r = 0; r < righe; ++r)
            for (int c = 0; c < 3; ++c) {
                const auto v = cella(r, c);
                ASSERT_EQ(rows.isNull(r, c), !v) << r << "," << c;
                ASSERT_EQ(rows.cell(r, c).toByteArray(), v.value_or(QByteArray())) << r << "," << c;
            }
    }
    // A row left short reads NULL for the rest, and outside the rows nothing is read.
    rows.startRow();
    rows.addCell("a", 1);
    EXPECT_EQ(rows.cell(righe, 0).toByteArray(), "a");
    EXPECT_TRUE(rows.isNull(righe, 1));
    EXPECT_TRUE(rows.isNull(righe, 2));
    EXPECT_TRUE(rows.isNull(righe + 1, 0));
    EXPECT_TRUE(rows.cell(-1, 0).isEmpty());
    EXPECT_TRUE(rows.cell(0, 3).isEmpty());
    // Moved, the rows go with it.
    Rows altre = std::move(rows);
    EXPECT_EQ(altre.count(), righe + 1);
    EXPECT_EQ(altre.cell(0, 0).toByteArray(), "uno");
}

TEST(RigheOdbc, RowsOnBothSidesOfTheShortEndsComeBackWhole)
{
    // A row keeps two-byte ends while its cells take at most 32,767 bytes: the rows at that edge,
    // each with a NULL and an empty cell after its long one, between rows of short cells.
    struct Caso {
        const char *nome;
        qsizetype lunghezza; // of the row's long cell, beside its two short ones of 3 bytes
    } casi[] = {
        {"cells of 32,766 bytes", 32760}, {"cells of 32,767 bytes", 32761}, {"cells of 32,768 bytes", 32762},
        {"cells of 32,769 bytes", 32763}, {"cells of 65,542 bytes", 65536}, {"cells of 98,310 bytes", 98304},
    };
    Rows rows(5);
    auto breve = [](qsizetype r) { return QByteArray::number(100 + r % 900); };
    for (const Caso &c : casi) {
        rows.startRow();
        rows.addCell("abc", 3);
        const QByteArray lunga(c.lunghezza, char('a' + rows.count() % 26));
        rows.addCell(lunga.constData(), lunga.size());
        rows.addNull();
        rows.addCell("", 0);
        rows.addCell("xyz", 3);
        rows.startRow();
        for (int k = 0; k < 5; ++k) {
            const QByteArray b = breve(rows.count() + k);
            rows.addCell(b.constData(), b.size());
        }
    }
    for (qsizetype r = 0; r < rows.count(); ++r) {
        const Caso &c = casi[r / 2];
        SCOPED_TRACE(r % 2 ? "the short row after " + std::string(c.nome) : std::string(c.nome));
        if (r % 2) {
            for (int k = 0; k < 5; ++k) {
                EXPECT_FALSE(rows.isNull(r, k));
                EXPECT_EQ(rows.cell(r, k).toByteArray(), breve(r + 1 + k));
            }
            continue;
        }
        EXPECT_EQ(rows.cell(r, 0).toByteArray(), "abc");
        EXPECT_EQ(rows.cell(r, 1).toByteArray(), QByteArray(c.lunghezza, char('a' + (r + 1) % 26)));
        EXPECT_TRUE(rows.isNull(r, 2));
        EXPECT_TRUE(rows.cell(r, 2).isEmpty());
        EXPECT_FALSE(rows.isNull(r, 3));
        EXPECT_TRUE(rows.cell(r, 3).isEmpty());
        EXPECT_EQ(rows.cell(r, 4).toByteArray(), "xyz");
    }
    // Rows of short cells cost a byte an end and a bit or two a cell beside their cells and their
    // start.
    Rows brevi(40);
    for (int r = 0; r < 1000; ++r) {
        brevi.startRow();
        for (int k = 0; k < 40; ++k)
            brevi.addCell("12345", 5);
    }
    EXPECT_LE(brevi.bytes(), 1000 * (40 * (1 + 5) + 5 + qsizetype(sizeof(qsizetype))) + 40 * 4);
    EXPECT_EQ(brevi.cell(999, 39).toByteArray(), "12345");
}

// A row keeps one byte an end while every cell is shorter than 256 bytes and it has at most 64
// columns: rows at each of those edges, with and without NULLs, come back whole.
TEST(RigheOdbc, RowsOnBothSidesOfTheOneByteEndsComeBackWhole)
{
    struct Caso {
        const char *nome;
        int colonne;
        QList<qsizetype> celle; // lengths, repeated over the columns; -1 a NULL
    } casi[] = {
        {"cells of 255 bytes", 9, {255}},
        {"cells of 256 bytes", 9, {256}},
        {"a first cell of 511 bytes", 3, {511, 1, 0}},
        {"a long cell among short ones", 5, {3, 300, 3, -1, 0}},
        {"NULLs and empty cells", 17, {-1, 0, 7, 255, -1}},
        {"64 columns", 64, {0, 200, -1, 9}},
        {"65 columns", 65, {0, 200, -1, 9}},
        {"64 columns, no NULL", 64, {254, 1}},
        {"1 column", 1, {-1}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Rows rows(c.colonne);
        auto lunghezza = [&c](qsizetype r, int k) { return c.celle[(r + k) % c.celle.size()]; };
        auto valore = [](qsizetype r, int k, qsizetype n) { return QByteArray(n, char('a' + (r * 7 + k) % 26)); };
        for (qsizetype r = 0; r < 40; ++r) {
            rows.startRow();
            for (int k = 0; k < c.colonne; ++k) {
                const qsizetype n = lunghezza(r, k);
                if (n < 0) {
                    rows.addNull();
                } else {
                    const QByteArray v = valore(r, k, n);
                    rows.addCell(v.constData(), v.size());
                }
            }
        }
        for (qsizetype r = 0; r < rows.count(); ++r)
            for (int k = 0; k < c.colonne; ++k) {
                const qsizetype n = lunghezza(r, k);
                ASSERT_EQ(rows.isNull(r, k), n < 0) << "riga " << r << ", colonna " << k;
                ASSERT_EQ(rows.cell(r, k).toByteArray(), n < 0 ? QByteArray() : valore(r, k, n))
                    << "riga " << r << ", colonna " << k;
            }
    }
    // A row left short after a cell past 255 bytes: its missing cells read as NULLs with nothing in
    // them, and the row after it as it went in.
    Rows corta(4);
    corta.startRow();
    const QByteArray lunga(300, 'L');
    corta.addCell(lunga.constData(), lunga.size());
    corta.startRow();
    for (int k = 0; k < 4; ++k)
        corta.addCell("xyz", 3);
    corta.startRow();
    EXPECT_EQ(corta.cell(0, 0).toByteArray(), lunga);
    for (int k = 1; k < 4; ++k) {
        EXPECT_TRUE(corta.isNull(0, k));
        EXPECT_TRUE(corta.cell(0, k).isEmpty()) << k;
        EXPECT_EQ(corta.cell(1, k).toByteArray(), "xyz");
    }
}

TEST(RigheOdbc, ACellsValueIsTypedAsQtsOdbcDriverTypesIt)
{
    const platform::odbc::DateCell data{2024, 2, 29}, zeri{2024, 0, 15};
    const platform::odbc::TimeCell ora{23, 59, 58};
    const platform::odbc::DateTimeCell istante{2024, 1, 31, 10, 20, 30, 456000000};
    struct Caso {
        const char *nome;
        Kind kind;
        QByteArray bytes;
        QVariant atteso;
    } casi[] = {
        {"text", Kind::Text, "città €", QVariant(QString("città €"))},
        {"empty text", Kind::Text, "", QVariant(QString(""))},
        // Texts end at their first NUL, as Qt's driver ends them.
        {"text with a trailing NUL", Kind::Text, QByteArray("ab\0", 3), QVariant(QString("ab"))},
        {"text with a NUL inside", Kind::Text, QByteArray("a\0b", 3), QVariant(QString("a"))},
        {"text that starts with a NUL", Kind::Text, QByteArray("\0ab", 3), QVariant(QString(""))},
        {"binary", Kind::Bytes, QByteArray("\0\xff", 2), QVariant(QByteArray("\0\xff", 2))},
        {"int", Kind::Int, bytesOf(qint64(-2147483648LL)), QVariant(int(-2147483647 - 1))},
        {"uint of a negative tinyint", Kind::UInt, bytesOf(qint64(-128)), QVariant(uint(4294967168u))},
        {"bigint", Kind::LongLong, bytesOf(qint64(-9223372036854775807LL - 1)),
         QVariant(qlonglong(-9223372036854775807LL - 1))},
        {"bigint unsigned", Kind::ULongLong, bytesOf(quint64(18446744073709551615ull)),
         QVariant(qulonglong(18446744073709551615ull))},
        {"double", Kind::Double, bytesOf(1.5e300), QVariant(1.5e300)},
        {"date", Kind::Date, bytesOf(data), QVariant(QDate(2024, 2, 29))},
        {"date with a zero month", Kind::Date, bytesOf(zeri), QVariant(QDate())},
        {"time", Kind::Time, bytesOf(ora), QVariant(QTime(23, 59, 58))},
        {"timestamp", Kind::DateTime, bytesOf(istante),
         QVariant(QDateTime(QDate(2024, 1, 31), QTime(10, 20, 30, 456)))},
        // Bytes that are not of the kind's size give no value at all.
        {"short number", Kind::LongLong, QByteArray("\1\2\3", 3), QVariant()},
        {"long number", Kind::Int, QByteArray(9, '\1'), QVariant()},
        {"short date", Kind::Date, QByteArray("\xe8\x07\1", 3), QVariant()},
        {"short timestamp", Kind::DateTime, bytesOf(data), QVariant()},
        {"no bytes", Kind::Double, QByteArray(), QVariant()},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QVariant v = platform::odbc::toVariant(c.kind, c.bytes);
        EXPECT_EQ(v.isValid(), c.atteso.isValid());
        EXPECT_EQ(v.typeId(), c.atteso.typeId());
        EXPECT_EQ(v, c.atteso);
    }
}
