// Rows written as arrays of bound parameters on a connection of the program: the values the
// server stores are those of the same rows written as literals, a block the server refuses fails
// as a whole inside its transaction, and a block the server writes only in part is a failure.

#include "platform/OdbcBlocchi.h"
#include "support/TestDb.h"

#include <QSqlQuery>

using platform::odbc::BloccoRighe;
using platform::odbc::InsertABlocchi;

namespace {

const char *const Tabella = "create temporary table %1 (id int primary key, testo varchar(20) character set latin1, "
                            "lungo text character set utf8mb4, intero int, grande bigint, decimale decimal(8,2), "
                            "giorno date)";

// Each row: id, then the texts of the other columns.
const QStringList Righe[] = {
    {"1", "D'AMICO", QString::fromUtf8("città è €"), "-12", "9223372036854775807", "12.5", "2024-02-29"},
    {"2", "", "", "0", "-9223372036854775808", "-0.01", "0000-00-00"},
    {"3", "a\\b\r\n\tz", QString("z") + QChar(0) + "y", "12.5", "99999999999999999999999", "123456.789", "2024-13-01"},
    {"4", QString(30, 'x'), QString(5000, QChar(0x20AC)), "x", "1.5", "abc", ""},
    {"5", QString::fromUtf8("ÀÈÌÒÙ"), "\\N", "2147483648", "18446744073709551615", "1e3", "15/01/2024"},
};

QString letterale(const QString &v)
{
    QString t = v;
    t.replace('\\', "\\\\").replace('\'', "\\'").replace(QChar(0), "\\0").replace('\r', "\\r").replace('\n', "\\n");
    return "'" + t + "'";
}

} // namespace

class OdbcBlocchi : public zt::DbTest {
protected:
    QStringList contenuto(const QString &tabella)
    {
        QSqlQuery q(siteDb());
        EXPECT_TRUE(q.exec("select id, hex(testo), hex(lungo), intero, grande, decimale, giorno from " + tabella +
                           " order by id"));
        QStringList out;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < 7; ++i)
                r << (q.isNull(i) ? "NULL" : q.value(i).toString());
            out << r.join('|');
        }
        return out;
    }
};

TEST_F(OdbcBlocchi, ValuesAreStoredAsTheSameRowsWrittenAsLiterals)
{
    exec(siteDb(), QString(Tabella).arg("t_letterali"));
    exec(siteDb(), QString(Tabella).arg("t_blocchi"));
    BloccoRighe b(7);
    for (const QStringList &r : Righe) {
        QStringList valori;
        for (const QString &v : r) {
            valori << letterale(v);
            b.Valore(v);
        }
        exec(siteDb(), "insert into t_letterali values (" + valori.join(',') + ")");
    }
    ASSERT_EQ(b.Righe(), 5);
    InsertABlocchi i(siteDb(), "insert into t_blocchi values (?,?,?,?,?,?,?)");
    ASSERT_TRUE(i.Pronto()) << i.Errore().toStdString();
    qint64 scritte = 0;
    ASSERT_TRUE(i.Esegui(b, scritte)) << i.Errore().toStdString();
    EXPECT_EQ(scritte, 5);
    const QStringList attese = contenuto("t_letterali");
    ASSERT_EQ(attese.size(), 5);
    EXPECT_EQ(contenuto("t_blocchi"), attese);
    // The prepared statement runs again with another block.
    BloccoRighe altro(7);
    for (const char *v : {"6", "x", "y", "1", "2", "3", "2024-01-01"})
        altro.Valore(QString(v));
    ASSERT_TRUE(i.Esegui(altro, scritte)) << i.Errore().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from t_blocchi"), "6");
}

TEST_F(OdbcBlocchi, ABlockTheServerRefusesOrWritesInPartFails)
{
    exec(siteDb(), "create temporary table t_chiave (id int primary key, v varchar(5))");
    const auto blocco = [](std::initializer_list<const char *> valori) {
        BloccoRighe b(2);
        for (const char *v : valori)
            b.Valore(QString(v));
        return b;
    };
    qint64 scritte = 0;
    {
        // A duplicate key in the middle: inside its transaction, nothing of the block stays.
        ASSERT_TRUE(siteDb().transaction());
        InsertABlocchi i(siteDb(), "insert into t_chiave values (?,?)");
        ASSERT_TRUE(i.Pronto()) << i.Errore().toStdString();
        EXPECT_FALSE(i.Esegui(blocco({"1", "a", "1", "b", "2", "c"}), scritte));
        // The server's own reason.
        EXPECT_TRUE(i.Errore().contains("Duplicate entry '1'")) << i.Errore().toStdString();
        ASSERT_TRUE(siteDb().rollback());
        EXPECT_EQ(scalar(siteDb(), "select count(*) from t_chiave"), "0");
    }
    {
        // Rows the server skips without an error are not written rows.
        InsertABlocchi i(siteDb(), "insert ignore into t_chiave values (?,?)");
        EXPECT_FALSE(i.Esegui(blocco({"1", "a", "1", "b", "2", "c"}), scritte));
        EXPECT_EQ(i.Errore(), "righe scritte 2 su 3");
    }
    {
        // A row of another number of values than the statement's.
        InsertABlocchi i(siteDb(), "insert into t_chiave values (?,?)");
        BloccoRighe b(3);
        for (const char *v : {"7", "a", "b"})
            b.Valore(QString(v));
        EXPECT_FALSE(i.Esegui(b, scritte));
        BloccoRighe mezza(2);
        mezza.Valore(QString("8"));
        EXPECT_FALSE(i.Esegui(mezza, scritte));
        EXPECT_EQ(scalar(siteDb(), "select count(*) from t_chiave where id in (7, 8)"), "0");
    }
    // A statement the server cannot prepare.
    InsertABlocchi i(siteDb(), "insert into tabella_che_non_esiste values (?)");
    EXPECT_FALSE(i.Pronto());
    EXPECT_TRUE(i.Errore().contains("tabella_che_non_esiste")) << i.Errore().toStdString();
}

TEST(OdbcBlocchiServer, OnlyAServerThatTakesABlockAtOnceGetsBlocks)
{
    const struct {
        const char *versione;
        bool blocchi;
    } casi[] = {
        {"10.11.19-MariaDB-0+deb12u1", true},
        {"10.2.0-MariaDB", true},
        {"11.4.2-MariaDB-log", true},
        {"5.5.5-10.6.12-MariaDB", true},
        {"10.1.48-MariaDB", false},
        {"8.0.36", false},
        {"5.7.44-log", false},
        {"", false},
    };
    for (const auto &c : casi)
        EXPECT_EQ(platform::odbc::BloccoInUnPassaggio(c.versione), c.blocchi) << c.versione;
}
