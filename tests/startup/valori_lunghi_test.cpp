// Values longer than the reader's bound buffer come whole, in their own row and column: at the
// buffer's edge, with a character of two bytes across it, and among many rows, every one of them
// checked against the server's own digest of the column.
#include "support/ProgramDb.h"

#include "platform/OdbcReader.h"
#include "startup/MySql.h"

#include <QCryptographicHash>

namespace {

using platform::odbc::BoundReader;

class ValoriLunghi : public zt::ProgramDbTest {};

// The texts of a read, by ApriRecordset and by LeggiAvanti, of column `campo` of `sql`'s rows.
struct Letti {
    QStringList recordset, avanti;
};
Letti leggi(const QString &sql, const QString &campo)
{
    Letti l;
    MySql::Recordset rs;
    EXPECT_TRUE(MySql::ApriRecordset(1, rs, sql)) << MySql::UltimoErrore.toStdString();
    for (; !rs.Eof(); rs.MoveNext())
        l.recordset << rs.Field(campo).toString();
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
    const qsizetype cap = BoundReader::LongValueCap;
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
    int id = 0;
    for (const Caso &c : casi)
        exec(siteDb(), QString("insert into t_bordo values (%1, '%2', '%2', 'dopo%1')").arg(++id).arg(c.testo));
    for (const char *colonna : {"tx", "vc"}) {
        const Letti l = leggi(QString("select id, %1, dopo from t_bordo order by id").arg(colonna), colonna);
        const Letti dopo = leggi("select id, tx, vc, dopo from t_bordo order by id", "dopo");
        ASSERT_EQ(l.recordset.size(), qsizetype(std::size(casi)));
        ASSERT_EQ(l.avanti.size(), qsizetype(std::size(casi)));
        for (size_t i = 0; i < std::size(casi); ++i) {
            SCOPED_TRACE(std::string(colonna) + ", " + casi[i].nome);
            EXPECT_EQ(l.recordset[qsizetype(i)].toStdString(), casi[i].testo.toStdString());
            EXPECT_EQ(l.avanti[qsizetype(i)].toStdString(), casi[i].testo.toStdString());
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
    exec(siteDb(), "insert into t_lunghi select seq, concat('p', seq), if(seq % 100 = 37, concat(seq, ':', "
                   "repeat('Nota àèìòù°€ contatore in cantina; ', 100 + seq % 120)), concat('REC', seq, ';àè')), "
                   "concat('d', seq), seq * 1000003 from seq_1_to_100000");
    const QString sql = "select id, prima, extra, dopo, numero, md5(extra) as firma, md5(concat(prima, '|', dopo)) "
                        "as firma_corti from t_lunghi order by id";
    struct Conto {
        qint64 righe = 0, lunghe = 0, errate = 0;
        QString prima;
    };
    auto controlla = [](MySql::Recordset &rs, Conto &c) {
        const int extra = rs.FieldIndex("extra"), firma = rs.FieldIndex("firma");
        const int prima = rs.FieldIndex("prima"), dopo = rs.FieldIndex("dopo"), corti = rs.FieldIndex("firma_corti");
        for (; !rs.Eof(); rs.MoveNext(), ++c.righe) {
            const QByteArray testo = rs.Txt(extra).toUtf8();
            const QByteArray md5 = QCryptographicHash::hash(testo, QCryptographicHash::Md5).toHex();
            const QByteArray md5Corti =
                QCryptographicHash::hash((rs.Txt(prima) + '|' + rs.Txt(dopo)).toUtf8(), QCryptographicHash::Md5)
                    .toHex();
            const bool giusta = md5 == rs.Txt(firma).toLatin1() && md5Corti == rs.Txt(corti).toLatin1() &&
                                rs.Intero(rs.FieldIndex("numero")) == rs.Intero(0) * 1000003;
            if (testo.size() > BoundReader::LongValueCap)
                ++c.lunghe;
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
        EXPECT_EQ(c.lunghe, 1000);
        EXPECT_EQ(c.errate, 0) << c.prima.toStdString();
    }
}
