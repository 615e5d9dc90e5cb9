// A statement run on the ODBC handle of a connection, whose rows nobody reads: a change that
// matches no row is done, not failed, and counts none; the rows it changed are counted; a statement
// the server refuses fails with the server's words; a result set it makes is dropped.

#include "platform/OdbcText.h"
#include "support/TestDb.h"

using platform::odbc::execute;

class OdbcEsecuzione : public zt::DbTest {};

TEST_F(OdbcEsecuzione, LeRigheCambiateSiContanoAncheQuandoNonCeNeSono)
{
    exec(siteDb(), "create temporary table t_esegui (id int primary key, v varchar(10))");
    exec(siteDb(), "insert into t_esegui values (1, 'a'), (2, 'b'), (3, 'c')");
    struct Caso {
        const char *sql;
        qint64 righe;
    };
    const Caso casi[] = {
        {"update t_esegui set v = 'x' where id > 100", 0},     {"delete from t_esegui where id > 100", 0},
        {"update t_esegui set v = 'y' where id >= 2", 2},      {"delete from t_esegui where id = 3", 1},
        {"insert into t_esegui values (4, 'd'), (5, 'e')", 2},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.sql);
        const platform::odbc::Executed e = execute(siteDb(), QString::fromUtf8(c.sql));
        EXPECT_TRUE(e.ok) << e.failure.text.toStdString();
        EXPECT_EQ(e.rows, c.righe);
        EXPECT_TRUE(e.failure.text.isEmpty()) << e.failure.text.toStdString();
    }
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(id, v) order by id) from t_esegui"), "1a,2y,4d,5e");
}

TEST_F(OdbcEsecuzione, UnaIstruzioneRifiutataDiceIlPerche)
{
    const platform::odbc::Executed e = execute(siteDb(), "update tabella_che_non_esiste set v = 1");
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.failure.text.contains("tabella_che_non_esiste")) << e.failure.text.toStdString();
    // A result set made and dropped leaves the connection ready for the next statement.
    const platform::odbc::Executed s = execute(siteDb(), "select 1 union select 2");
    EXPECT_TRUE(s.ok) << s.failure.text.toStdString();
    EXPECT_EQ(scalar(siteDb(), "select 41 + 1"), "42");
}
