// The ladder's step towards a cluster: a primary key on every table, InnoDB under every table but an
// import run's own, the columns that `select *` and inserts without a column list see unchanged.
#include "support/LadderDb.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"

#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using namespace Versione_e_Aggiornamenti;

class Chiavi : public zt::ProgramDbTest {
protected:
    // "column,column" of the table's primary key ("" when it has none).
    QString chiave(const QString &tabella)
    {
        return scalar(siteDb(), "select coalesce(group_concat(column_name order by seq_in_index), '') from "
                                "information_schema.statistics where table_schema = database() and table_name = '" +
                                    tabella + "' and index_name = 'PRIMARY'");
    }
    QString motore(const QString &tabella)
    {
        return scalar(siteDb(), "select engine from information_schema.tables where table_schema = database() and "
                                "table_name = '" +
                                    tabella + "'");
    }
    // Tables of the database that a cluster could not carry, "name:engine:key" each.
    QString fuoriCluster(QSqlDatabase db)
    {
        return scalar(db, "select coalesce(group_concat(concat(t.table_name, ':', t.engine) order by t.table_name), "
                          "'') from information_schema.tables t where t.table_schema = database() and t.table_type = "
                          "'BASE TABLE' and (t.engine <> 'InnoDB' or not exists (select 1 from "
                          "information_schema.table_constraints c where c.table_schema = t.table_schema and "
                          "c.table_name = t.table_name and c.constraint_type = 'PRIMARY KEY'))");
    }
};

TEST_F(Chiavi, EveryTableGetsTheKeyItCanCarryAndPeersSeeTheSameColumns)
{
    struct Caso {
        const char *tabella, *definizione, *righe, *chiave, *motore;
    } casi[] = {
        // No key at all: a counter of its own, hidden from `select *`.
        {"zt_nuda", "(a int, b varchar(5)) engine=InnoDB", "(1,'x'),(1,'x')", "riga_id", "InnoDB"},
        // A unique key without NULLs is the natural key.
        {"zt_naturale", "(a int not null, b int not null, c int, unique key ab (a, b)) engine=InnoDB",
         "(1,1,5),(1,2,5)", "a,b", "InnoDB"},
        // A unique key that allows NULLs cannot be one.
        {"zt_nulli", "(a int, c int, unique key a (a)) engine=InnoDB", "(null,1),(null,2)", "riga_id", "InnoDB"},
        // A counter that is only indexed becomes the key.
        {"zt_contatore", "(id int not null auto_increment, a int, key id (id)) engine=InnoDB", "(null,1),(null,2)",
         "id", "InnoDB"},
        // A counter with repeated values cannot, and a second counter is not allowed: left as it is.
        {"zt_doppi", "(id int not null auto_increment, a int, key id (id)) engine=InnoDB", "(7,1),(7,2)", "", "InnoDB"},
        {"zt_myisam", "(id int not null auto_increment primary key, a int) engine=MyISAM", "(null,1)", "id", "InnoDB"},
        {"zt_aria", "(a int) engine=Aria", "(1)", "riga_id", "InnoDB"},
        // An import run's own table stays as the run made it.
        {"importazione_letture_3_12", "(a int) engine=Aria transactional=0", "(1)", "", "Aria"},
    };
    for (const Caso &c : casi) {
        exec(siteDb(), QString("create table ") + c.tabella + " " + c.definizione);
        exec(siteDb(), QString("insert into ") + c.tabella + " values " + c.righe);
    }
    zt::LogCatturato log;
    const int primaAlter = zt::alterEseguite(1);
    ASSERT_TRUE(ChiaviEMotori(1)) << MySql::UltimoErrore.toStdString();
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tabella);
        EXPECT_EQ(chiave(c.tabella), c.chiave);
        EXPECT_EQ(motore(c.tabella), c.motore);
        // The rows stay, and an insert without a column list still fits.
        EXPECT_EQ(scalar(siteDb(), QString("select count(*) from ") + c.tabella),
                  QString::number(QString(c.righe).count('(')));
        exec(siteDb(), QString("insert into ") + c.tabella + " select * from " + c.tabella + " limit 0");
    }
    EXPECT_EQ(scalar(siteDb(), "select group_concat(column_name order by ordinal_position) from "
                               "information_schema.columns where table_schema = database() and table_name = "
                               "'zt_nuda'"),
              "a,b,riga_id");
    QSqlQuery q(siteDb());
    ASSERT_TRUE(q.exec("select * from zt_nuda"));
    EXPECT_EQ(q.record().count(), 2);
    EXPECT_TRUE(log.contiene("Tabella zt_doppi senza chiave primaria")) << log.testo().toStdString();

    // A second run finds nothing to change.
    const int dopo = zt::alterEseguite(1);
    EXPECT_GT(dopo, primaAlter);
    EXPECT_TRUE(ChiaviEMotori(1));
    EXPECT_EQ(zt::alterEseguite(1), dopo);
    for (const Caso &c : casi)
        exec(siteDb(), QString("drop table ") + c.tabella);
}

TEST_F(Chiavi, TheBaseSchemaEndsWithAKeyOnEveryTable)
{
    ASSERT_NE(fuoriCluster(mainDb()), "");
    ASSERT_TRUE(ChiaviEMotori(0)) << MySql::UltimoErrore.toStdString();
    ASSERT_TRUE(ChiaviEMotori(1)) << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(fuoriCluster(mainDb()), "");
    EXPECT_EQ(fuoriCluster(siteDb()), "");
    // Natural keys where the tables have them.
    EXPECT_EQ(chiave("letture_dettaglio"), "id_lettura");
    EXPECT_EQ(chiave("consumi_medi_gg"), "pdr,fornitura");
    EXPECT_EQ(chiave("foto_mem"), "id");
    EXPECT_EQ(chiave("fascette"), "riga_id");
}

} // namespace
