/*
 * Passes awkward texts through TraApici to the MySQL server and checks that each returns byte for
 * byte. Every text is tried first as a literal inside a select, then inserted into a table and
 * read back by its new id.
 */
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "support/ProgramDb.h"

using Fuzioni::TraApici;

class Apici : public zt::ProgramDbTest {};

// A quoted literal stands for exactly its text on the server, stored and read back alike.
TEST_F(Apici, TheServerReadsEveryLiteralAsItsText)
{
    const QString testi[] = {"",
                             "D'Amico",
                             "''",
                             "C:\\dati\\",
                             "fine\\",
                             "\\'",
                             "a;b -- c /* x */",
                             QString::fromUtf8("città €uro"),
                             QString("nul") + QChar(0) + "dopo",
                             "riga\r\nnuova\ttab",
                             "%_?"};
    ASSERT_TRUE(MySql::EseguiQuery(1, "create table t_apici (id int auto_increment primary key, v varchar(60))"));
    for (const QString &t : testi) {
        SCOPED_TRACE(QString(t).replace(QChar(0), "\\0").toStdString());
        MySql::Recordset rs;
        // Compared as bytes: the driver cuts a text it returns at a NUL.
        const QString byte = QString::fromLatin1(t.toUtf8().toHex().toUpper());
        // For D'Amico the row must be 4427416D69636F, 7 and dopo.
        ASSERT_TRUE(MySql::ApriRecordset(1, rs,
                                         "select hex(convert(" + TraApici(t) + " using utf8mb4)) as v, char_length(" +
                                             TraApici(t) + ") as l, 'dopo' as d"));
        EXPECT_EQ(rs.Txt("v"), byte);
        // QString counts UTF-16 units and char_length counts characters, so they agree only while
        // no text holds a character beyond U+FFFF, such as an emoji.
        EXPECT_EQ(rs.TxtNum("l").toInt(), t.size());
        // The trailing column proves the literal closed where it should: an unescaped final
        // backslash would swallow the quote.
        EXPECT_EQ(rs.Txt("d"), "dopo");
        ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_apici (v) values (" + TraApici(t) + ")"));
        ASSERT_TRUE(MySql::ApriRecordset(
            1, rs, "select hex(convert(v using utf8mb4)) as v from t_apici where id=" + MySql::UltimoIdInserito));
        EXPECT_EQ(rs.Txt("v"), byte);
    }
}
