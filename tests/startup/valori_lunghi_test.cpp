// Values longer than the reader's bound buffer come whole, in their own row and column: at the
// buffer's edge, with a character of two bytes across it, and among many rows, every one of them
// checked against the server's own digest of the column.
#include "support/ProgramDb.h"

#include "platform/OdbcReader.h"
#include "startup/MySql.h"

#include <QCryptographicHash>

namespace {

using platform::odbc::BoundReader;

// Adds nothing to ProgramDbTest: it gives the tests below a suite of their own, with the same
// connections and SQL helpers.
class ValoriLunghi : public zt::ProgramDbTest {};

// The texts of a read, by ApriRecordset and by LeggiAvanti, of column `campo` of `sql`'s rows.
struct Letti {
    // One entry for each row read, in the order of the query, so the two lists can be compared
    // with the expected texts by position.
    QStringList recordset, avanti;
};
// Runs the same statement twice, once by each way of reading. A read that fails is only an EXPECT
// here and leaves its list short, so a caller has to check the size before it indexes.
Letti leggi(const QString &sql, const QString &campo)
{
    Letti l;
    MySql::Recordset rs;
    EXPECT_TRUE(MySql::ApriRecordset(1, rs, sql)) << MySql::UltimoErrore.toStdString();
    for (; !rs.Eof(); rs.MoveNext())
        l.recordset << rs.Field(campo).toString();
    // The callback appends and walks whatever rows it is given up to Eof, so the list comes out
    // the same however the rows are split between calls.
    EXPECT_TRUE(MySql::LeggiAvanti(1, sql, {}, "nella prova", [&](MySql::Recordset &b) {
        for (; !b.Eof(); b.MoveNext())
            l.avanti << b.Txt(campo);
        return true;
    })) << MySql::UltimoErrore.toStdString();
    return l;
}

} // namespace

TEST_F(ValoriLunghi, TextsAtTheEdgeOfTheBoundBufferComeWhole)
{
    // The cap counts bytes, while QString(n, c) counts characters; the two agree only for the
    // ASCII part of each text. The lengths follow the constant, but the longest text has cap + 2
    // characters and must still fit the varchar(3000) below.
    const qsizetype cap = BoundReader::LongValueCap;
    // Each text is filled with a letter of its own, so a value that lands in another row cannot
    // pass for the right one. In UTF-8, cap - 1 letters and "è" make cap + 1 bytes, and the same
    // letters with "€" make cap + 2: the character starts on the buffer's last byte and ends past
    // it.
    struct Caso {
        const char *nome;
        QString testo;
    } casi[] = {
        {"one byte short of the buffer", QString(cap - 1, 'a')},
        {"as long as the buffer", QString(cap, 'b')},
        {"one byte more", QString(cap + 1, 'c')},
        {"two bytes more", QString(cap + 2, 'd')},
        {"one byte more, ending in a character of two bytes", QString(cap - 1, 'e') + QChar(0xE8)},
        {"a character of two bytes across the buffer's end", QString(cap - 1, 'f') + QChar(0xE8) + "g"},
        {"a character of three bytes across the buffer's end", QString(cap - 1, 'h') + QString("€")},
    };
    // A text column and a long varchar, both declared longer than the buffer.
    exec(siteDb(), "create table t_bordo (id int primary key, tx text, vc varchar(3000), dopo varchar(10)) "
                   "default charset=utf8mb4");
    // Ids go from 1 in the order of `casi`, so with "order by id" row i holds casi[i]. The short
    // `dopo` after the long columns carries the id, to show whether the column behind a long value
    // still belongs to its row.
    int id = 0;
    for (const Caso &c : casi)
        exec(siteDb(), QString("insert into t_bordo values (%1, '%2', '%2', 'dopo%1')").arg(++id).arg(c.testo));
    for (const char *colonna : {"tx", "vc"}) {
        const Letti l = leggi(QString("select id, %1, dopo from t_bordo order by id").arg(colonna), colonna);
        // Here both long columns stand in the same row ahead of `dopo`, while the read above has a
        // single long one.
        const Letti dopo = leggi("select id, tx, vc, dopo from t_bordo order by id", "dopo");
        // These must stop the test, because the loop below indexes both lists with [].
        ASSERT_EQ(l.recordset.size(), qsizetype(std::size(casi)));
        ASSERT_EQ(l.avanti.size(), qsizetype(std::size(casi)));
        for (size_t i = 0; i < std::size(casi); ++i) {
            SCOPED_TRACE(std::string(colonna) + ", " + casi[i].nome);
            EXPECT_EQ(l.recordset[qsizetype(i)].toStdString(), casi[i].testo.toStdString());
            EXPECT_EQ(l.avanti[qsizetype(i)].toStdString(), casi[i].testo.toStdString());
            // value() gives an empty string past the end, so a missing row fails the comparison
            // instead of reading out of range.
            EXPECT_EQ(dopo.recordset.value(qsizetype(i)), "dopo" + QString::number(i + 1));
            EXPECT_EQ(dopo.avanti.value(qsizetype(i)), "dopo" + QString::number(i + 1));
        }
    }
}

// 100,000 rows, one in a hundred with a text of some KB among short ones: every value read equals
// the server's own, as its digest says, so that a long value cut, shifted to another row or put in
// another column fails here.
TEST_F(ValoriLunghi, EveryValueOfManyRowsWithSomeLongOnesMatchesTheServersDigest)
{
    exec(siteDb(), "create table t_lunghi (id int primary key, prima varchar(20), extra text, dopo varchar(20), "
                   "numero bigint) default charset=utf8mb4");
    // Rows 37, 137, ... 99937 get the long text, 1000 in all. The repeated piece is 43 bytes in
    // UTF-8: row 37 has 137 copies and "37:" in front, 5894 bytes. The short texts carry the row's
    // number too, so no two rows share a value. `numero` goes past 32 bits within the first few
    // thousand rows.
    exec(siteDb(), "insert into t_lunghi select seq, concat('p', seq), if(seq % 100 = 37, concat(seq, ':', "
                   "repeat('Nota àèìòù°€ contatore in cantina; ', 100 + seq % 120)), concat('REC', seq, ';àè')), "
                   "concat('d', seq), seq * 1000003 from seq_1_to_100000");
    const QString sql = "select id, prima, extra, dopo, numero, md5(extra) as firma, md5(concat(prima, '|', dopo)) "
                        "as firma_corti from t_lunghi order by id";
    struct Conto {
        qint64 righe = 0, lunghe = 0, errate = 0;
        QString prima;
    };
    // Adds to the counts it is given, so one Conto can gather a read that arrives in several
    // blocks. Indexes are looked up once for each call, not for each row.
    auto controlla = [](MySql::Recordset &rs, Conto &c) {
        const int extra = rs.FieldIndex("extra"), firma = rs.FieldIndex("firma");
        const int prima = rs.FieldIndex("prima"), dopo = rs.FieldIndex("dopo"), corti = rs.FieldIndex("firma_corti");
        for (; !rs.Eof(); rs.MoveNext(), ++c.righe) {
            // The server's md5 is taken over the stored utf8mb4 bytes, so the text has to go back
            // to UTF-8 before it is hashed.
            const QByteArray testo = rs.Txt(extra).toUtf8();
            const QByteArray md5 = QCryptographicHash::hash(testo, QCryptographicHash::Md5).toHex();
            const QByteArray md5Corti =
                QCryptographicHash::hash((rs.Txt(prima) + '|' + rs.Txt(dopo)).toUtf8(), QCryptographicHash::Md5)
                    .toHex();
            const bool giusta = md5 == rs.Txt(firma).toLatin1() && md5Corti == rs.Txt(corti).toLatin1() &&
                                rs.Intero(rs.FieldIndex("numero")) == rs.Intero(0) * 1000003;
            if (testo.size() > BoundReader::LongValueCap)
                ++c.lunghe;
            // The counter is raised only on a wrong row, and the first one finds it at 0: `prima`
            // keeps that row, later ones are just counted.
            if (!giusta && c.errate++ == 0)
                c.prima = "riga " + rs.Txt(0) + ": " + QString::number(testo.size()) + " byte";
        }
    };
    Conto recordset, avanti;
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, sql)) << MySql::UltimoErrore.toStdString();
    controlla(rs, recordset);
    ASSERT_TRUE(MySql::LeggiAvanti(1, sql, {}, "nella prova", [&](MySql::Recordset &b) {
        controlla(b, avanti);
        return true;
    })) << MySql::UltimoErrore.toStdString();
    for (const auto &[nome, c] : {std::pair{"ApriRecordset", recordset}, std::pair{"LeggiAvanti", avanti}}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(c.righe, 100000);
        // Shows that the long values were really met; without it the test could pass on short
        // texts alone.
        EXPECT_EQ(c.lunghe, 1000);
        EXPECT_EQ(c.errate, 0) << c.prima.toStdString();
    }
}

// Every kind of value a one-pass read gives, beside the server's own text of it: NULLs, dates and
// times, decimals, the 64-bit extremes, long texts, latin1 letters and line breaks, over enough
// rows for many blocks; read forward outside a transaction (streamed on a connection of its own)
// and inside one (on the target's connection), and as a recordset.
TEST_F(ValoriLunghi, EveryKindOfValueReadInOnePassIsTheServersOwn)
{
    exec(siteDb(), "create table t_valori (id int primary key, tx text character set latin1, vc varchar(200), bi "
                   "bigint, biu bigint unsigned, de decimal(20,6), db double, d date, dt datetime(6)) default "
                   "charset=utf8mb4");
    // Row 1 is all NULL, row 2 has empty texts and the lower extremes, row 3 the upper ones and
    // the smallest positive double.
    exec(siteDb(), "insert into t_valori values (1, null, null, null, null, null, null, null, null), (2, '', '', "
                   "-9223372036854775808, 18446744073709551615, -99999999999999.999999, -1.7976931348623157e308, "
                   "'1000-01-01', '1000-01-01 00:00:00.000001'), (3, 'a', 'b', 9223372036854775807, 0, "
                   "99999999999999.999999, 4.9e-324, '9999-12-31', '9999-12-31 23:59:59.999999')");
    // Ids 4 to 20003. `seq` is unsigned, so it is cast before the product with a negative number,
    // which would otherwise be out of range. Each fiftieth row has a text of several KB with
    // accents and tabs.
    exec(
        siteDb(),
        "insert into t_valori select 3 + seq, concat('Città àèìòù ', seq, '\\n\\r\\n', if(seq % 50 = 0, "
        "repeat('Perù ÀÉ\\t', 900), 'fine')), concat('€ riga\\n', seq), cast(seq as signed) * -1000003, seq * 1000003, "
        "seq / 7, seq / 3e0, '2024-01-01' + interval seq day, '2024-01-01 10:00:00.5' + interval seq "
        "second from seq_1_to_20000");
    // `tx` is stored in latin1, where an accented letter is one byte: it is converted before md5
    // so that the digest matches one taken over UTF-8.
    const QString sql = "select id, tx, vc, bi, biu, de, db, d, dt, md5(convert(tx using utf8mb4)) as m_tx, md5(vc) as "
                        "m_vc, cast(bi as char) as t_bi, cast(biu as char) as t_biu, cast(de as char) as t_de, "
                        "cast(d as char) as t_d, cast(dt as char) as t_dt from t_valori order by id";
    struct Conto {
        qint64 righe = 0, nulli = 0, errate = 0;
        QString prima;
    };
    auto controlla = [](MySql::Recordset &rs, Conto &c) {
        auto md5 = [](const QString &t) {
            return QString::fromLatin1(QCryptographicHash::hash(t.toUtf8(), QCryptographicHash::Md5).toHex());
        };
        for (; !rs.Eof(); rs.MoveNext(), ++c.righe) {
            QStringList errori;
            // Only row 1 has a NULL here, and there the other seven columns must be NULL as well,
            // each with an empty text.
            if (rs.IsNull(1)) {
                ++c.nulli;
                for (int i = 1; i <= 8; ++i)
                    if (!rs.IsNull(i) || !rs.Txt(i).isEmpty())
                        errori << rs.FieldName(i) + " non NULL";
            } else {
                if (md5(rs.Txt(1)) != rs.Txt("m_tx") || md5(rs.Txt(2)) != rs.Txt("m_vc"))
                    errori << "testo";
                if (QString::number(rs.Intero(3)) != rs.Txt("t_bi") || rs.Txt(3) != rs.Txt("t_bi"))
                    errori << "bigint " + rs.Txt(3) + " / " + rs.Txt("t_bi");
                // Read through toULongLong because row 2 holds a value above the signed 64-bit
                // maximum.
                if (QString::number(rs.Field(4).toULongLong()) != rs.Txt("t_biu") || rs.Txt(4) != rs.Txt("t_biu"))
                    errori << "bigint unsigned " + rs.Txt(4) + " / " + rs.Txt("t_biu");
                // Twenty digits are more than a double holds, so both sides are compared after the
                // same rounding.
                if (rs.Numero(5) != rs.Txt("t_de").toDouble())
                    errori << "decimal " + rs.Txt("t_de");
                if (rs.Data(7) != QDate::fromString(rs.Txt("t_d"), "yyyy-MM-dd"))
                    errori << "data " + rs.Txt("t_d");
                // QDateTime stops at milliseconds: the server's text is cut to 23 characters, and
                // row 3's .999999 has to come out as .999, not rounded up to the next second.
                if (rs.Field(8).toDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz") != rs.Txt("t_dt").left(23))
                    errori << "data e ora " + rs.Txt("t_dt");
            }
            if (!errori.isEmpty() && c.errate++ == 0)
                c.prima = "riga " + rs.Txt(0) + ": " + errori.join(", ");
        }
    };
    Conto avanti, dentro, recordset;
    ASSERT_TRUE(MySql::LeggiAvanti(1, sql, {}, "nella prova", [&](MySql::Recordset &b) {
        controlla(b, avanti);
        return true;
    })) << MySql::UltimoErrore.toStdString();
    {
        // Only reads, so it is never committed; the block ends it before the recordset is opened.
        MySql::Transazione t(1);
        ASSERT_TRUE(t.Ok());
        ASSERT_TRUE(MySql::LeggiAvanti(1, sql, {}, "nella prova", [&](MySql::Recordset &b) {
            controlla(b, dentro);
            return true;
        })) << MySql::UltimoErrore.toStdString();
    }
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, sql)) << MySql::UltimoErrore.toStdString();
    controlla(rs, recordset);
    for (const auto &[nome, c] : {std::pair{"forward", avanti}, std::pair{"forward, in a transaction", dentro},
                                  std::pair{"recordset", recordset}}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(c.righe, 20003);
        EXPECT_EQ(c.nulli, 1);
        EXPECT_EQ(c.errate, 0) << c.prima.toStdString();
    }
    // The extremes spelled out, as the server wrote them.
    MySql::Recordset estremi;
    ASSERT_TRUE(MySql::LeggiAvanti(1, "select bi, biu, tx, vc from t_valori where id = 2", {}, "nella prova",
                                   [&](MySql::Recordset &b) {
                                       // Kept outside the callback, since the checks come after
                                       // the read has ended.
                                       estremi = b;
                                       return true;
                                   }));
    EXPECT_EQ(estremi.Intero(0), std::numeric_limits<qint64>::min());
    EXPECT_EQ(estremi.Field(1).toULongLong(), std::numeric_limits<quint64>::max());
    // An empty text must still come as a string, not as a NULL or a value of another type.
    EXPECT_EQ(estremi.Field(2).typeId(), QMetaType::QString);
    EXPECT_EQ(estremi.Txt(3), "");
    MySql::Recordset minimo;
    ASSERT_TRUE(
        MySql::LeggiAvanti(1, "select db from t_valori where id = 3", {}, "nella prova", [&](MySql::Recordset &b) {
            minimo = b;
            return true;
        }));
    // Compared exactly: any loss on the way would turn this value into 0 or a neighbouring one.
    EXPECT_EQ(minimo.Numero(0), 4.9e-324);
}
