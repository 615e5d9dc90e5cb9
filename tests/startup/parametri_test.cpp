/*
 * Checks that parameter values reach the server unchanged, first by round trips through a select
 * and a table, then on the substituted text alone, without a database.
 */
#include "startup/MySql.h"
#include "support/ProgramDb.h"

class Parametri : public zt::ProgramDbTest {};

TEST_F(Parametri, ValuesReachTheServerExactlyAsGiven)
{
    const QString awkward[] = {"abc",        "",         "D'Amico",
                               "C:\\dati\\", "a;b -- c", QString::fromUtf8("città €uro"),
                               "fine\\",     "x?y",      "\"virgolette\""};
    ASSERT_TRUE(MySql::EseguiQuery(1, "create table t_par (id int auto_increment primary key, v varchar(60))"));
    for (const QString &v : awkward) {
        SCOPED_TRACE(v.toStdString());
        MySql::Recordset rs;
        ASSERT_TRUE(MySql::ApriRecordset(0, rs, "select ? as v, char_length(?) as l", {v, v}));
        EXPECT_EQ(rs.Txt("v"), v);
        // size() counts UTF-16 units and char_length characters: they agree as long as no sample
        // needs a surrogate pair, so an emoji added above would fail here.
        EXPECT_EQ(rs.TxtNum("l").toInt(), v.size());
        ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_par (v) values (?)", {v}));
        // The id is that of the insert just before, so no other insert may come between.
        ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select v from t_par where id=?", {MySql::UltimoIdInserito.toInt()}));
        EXPECT_EQ(rs.Txt("v"), v);
    }
}

TEST_F(Parametri, ANulInsideAValueDoesNotCutTheStatementShort)
{
    MySql::Recordset rs;
    ASSERT_TRUE(
        MySql::ApriRecordset(0, rs, "select char_length(?) as l, 'dopo' as d", {QString("nul") + QChar(0) + "x"}));
    // 3 letters, the NUL and "x" make 5; 'dopo', after the placeholder, shows the statement's tail
    // arrived too.
    EXPECT_EQ(rs.TxtNum("l"), "5");
    EXPECT_EQ(rs.Txt("d"), "dopo");
}

TEST(ParametriTesto, PlaceholdersInsideQuotedTextsStay)
{
    QString out;
    ASSERT_TRUE(MySql::SostituisciParametri("select '?', \"?\", `a?`, ? from t where x='it''s ?' and y=?",
                                            {QString("v"), 3}, out));
    // The doubled '' does not close the text, so its ? stays; the number goes in unquoted.
    EXPECT_EQ(out, "select '?', \"?\", `a?`, 'v' from t where x='it''s ?' and y=3");
    // Too few values fail, and so do too many.
    EXPECT_FALSE(MySql::SostituisciParametri("select ?, ?", {1}, out));
    EXPECT_FALSE(MySql::SostituisciParametri("select 1", {1}, out));
    EXPECT_EQ(MySql::Letterale(QVariant()), "NULL");
    EXPECT_EQ(MySql::Letterale(2.5), "2.5");
}
