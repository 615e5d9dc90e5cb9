// The base schema in db/: what the start-up, the upgrade ladder and the whole-row copies between
// the readings tables rely on.

#include "support/TestDb.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

namespace {

class Schema : public zt::DbTest {
protected:
    // One line per column, in table order: name, type, default, nullability, extra.
    QStringList columnsOf(const QString &schema, const QString &table)
    {
        QSqlQuery q(mainDb());
        const QString sql =
            QString("SELECT CONCAT_WS('|', column_name, column_type, COALESCE(column_default, '<none>'), "
                    "is_nullable, extra) FROM information_schema.columns WHERE table_schema = '%1' "
                    "AND table_name = '%2' ORDER BY ordinal_position")
                .arg(schema, table);
        QStringList out;
        if (!q.exec(sql)) {
            ADD_FAILURE() << sql.toStdString() << "\n" << q.lastError().text().toStdString();
            return out;
        }
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    // Column lists compared as text, so that a failure prints one column per line with a diff.
    static std::string text(const QStringList &columns) { return columns.join('\n').toStdString(); }

    static QStringList names(const QStringList &columns)
    {
        QStringList out;
        for (const QString &c : columns)
            out << c.section('|', 0, 0);
        return out;
    }

    // A fresh database loaded from one file of db/, dropped with the suite's databases.
    QString loadExtraDatabase(const QString &suffix, const QString &file)
    {
        const QString name = dbs()->main + "_" + suffix;
        dbs()->extraDatabases << name;
        const QString create =
            QString("DROP DATABASE IF EXISTS `%1`; CREATE DATABASE `%1` CHARACTER SET latin1;").arg(name);
        QString error;
        const bool ok =
            zt::runSqlScript({}, create, &error) && zt::runSqlFile(name, zt::sourcePath("db/" + file), &error);
        EXPECT_TRUE(ok) << file.toStdString() << ": " << error.toStdString();
        return name;
    }

    static QString demoScript(const QString &siteDb)
    {
        QString sql;
        for (const char *file : {"db/demo.sql", "db/demo_embedded.sql"}) {
            QFile f(zt::sourcePath(file));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
            sql += QString::fromUtf8(f.readAll()) + "\n";
        }
        sql.replace("@SITE_DB@", siteDb).replace("@SITE_DSN@", "zux_" + siteDb);
        return sql;
    }
};

TEST_F(Schema, EveryTableOfEveryDatabaseIsInnoDbLatin1)
{
    QStringList schemas{dbs()->main, dbs()->site};
    for (const char *file : {"attendance.sql", "history.sql", "selfreadings.sql"})
        schemas << loadExtraDatabase(QString(file).section('.', 0, 0), file);
    for (const QString &schema : schemas) {
        SCOPED_TRACE(schema.toStdString());
        QSqlQuery q(mainDb());
        ASSERT_TRUE(q.exec(QString("SELECT table_name, engine, table_collation FROM information_schema.tables "
                                   "WHERE table_schema = '%1' AND table_type = 'BASE TABLE'")
                               .arg(schema)));
        int tables = 0;
        while (q.next()) {
            ++tables;
            SCOPED_TRACE(q.value(0).toString().toStdString());
            EXPECT_EQ(q.value(1).toString(), "InnoDB");
            EXPECT_TRUE(q.value(2).toString().startsWith("latin1_")) << q.value(2).toString().toStdString();
        }
        EXPECT_GT(tables, 0);
    }
}

TEST_F(Schema, CopiesOfTheReadingsLineUpWithLetture)
{
    const QStringList letture = columnsOf(dbs()->site, "letture");
    ASSERT_FALSE(letture.isEmpty());
    EXPECT_TRUE(letture.contains("stato|varchar(3)|'NUL'|YES|")) << "staged readings must start free";

    // The copies the ladder keeps in step: exactly the columns of letture, now and after each step.
    const struct {
        QString schema, table;
    } inStep[] = {{dbs()->site, "spedizione_letture"},
                  {dbs()->site, "importazione_letture"},
                  {dbs()->site, "archivio_ripassi"},
                  {dbs()->main, "letture_appoggio"}};
    for (const auto &m : inStep) {
        SCOPED_TRACE(m.table.toStdString());
        EXPECT_EQ(text(columnsOf(m.schema, m.table)), text(letture));
    }

    // The copies the ladder does not touch hold the readings' full list already: the base columns
    // first, then the ladder's, the same in each of them.
    const QStringList full = columnsOf(dbs()->site, "letture_archivio");
    ASSERT_GT(full.size(), letture.size());
    EXPECT_EQ(text(full.mid(0, letture.size())), text(letture));
    EXPECT_TRUE(names(full).contains("lavorazione_id"));
    for (const char *table : {"letture_bolvin_2018", "letture_recupero_ordinamenti", "letture_storiche_esterne",
                              "spedizione_bruv", "storico_qox"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(text(columnsOf(dbs()->site, table)), text(full));
    }
    // The carry-over table keeps some of them, as letture defines them, and the reading's id.
    QStringList trasporto = columnsOf(dbs()->site, "trasporto_dati");
    ASSERT_FALSE(trasporto.isEmpty());
    EXPECT_EQ(names({trasporto.takeLast()}), QStringList{"id_lettura"});
    for (const QString &c : std::as_const(trasporto))
        EXPECT_TRUE(full.contains(c)) << c.toStdString();

    QStringList gosk = columnsOf(dbs()->site, "letture_gosk");
    EXPECT_EQ(gosk.removeAll("matricola_invertita|varchar(30)|''|YES|"), 1);
    EXPECT_EQ(text(gosk), text(full));

    EXPECT_EQ(text(names(columnsOf(dbs()->site, "letture_view"))), text(names(letture) << "allarmi"));
}

TEST_F(Schema, LettureStaysWithinTheColumnsTheStartUpCanHoldAfterTheLadder)
{
    const qsizetype base = columnsOf(dbs()->site, "letture").size();
    const qsizetype afterLadder = columnsOf(dbs()->site, "letture_archivio").size();
    EXPECT_GT(base, 100);
    EXPECT_LE(afterLadder, 210);
}

TEST_F(Schema, HoldsWhatTheLadderAltersAndLeavesOutWhatItCreates)
{
    const struct {
        bool main;
        const char *table;
    } altered[] = {{true, "appalto"},
                   {false, "caricofile"},
                   {false, "caricoterminali"},
                   {false, "cataloghi"},
                   {true, "configurazioni"},
                   {true, "dispositivo"},
                   {true, "ente"},
                   {true, "lavorazione"},
                   {true, "letturista"},
                   {false, "locazioni"},
                   {true, "segnalazioni"},
                   {true, "system"},
                   {true, "utilizzatori"},
                   {false, "letture"},
                   {false, "trasporto_dati"},
                   {true, "letture_appoggio"}};
    for (const auto &t : altered) {
        SCOPED_TRACE(t.table);
        EXPECT_FALSE(columnsOf(t.main ? dbs()->main : dbs()->site, t.table).isEmpty());
    }

    // Made by the ladder with CREATE TABLE IF NOT EXISTS: a table of ours would keep its definition.
    const struct {
        bool main;
        const char *table;
    } created[] = {
        {true, "messaggi"},         {true, "letturista_messaggi"}, {true, "operazioni"}, {true, "tracker"},
        {false, "ripassi"},         {false, "foto_ripassi"},       {false, "nuovi_pdr"}, {false, "esito_preavvisi"},
        {false, "letture_attivita"}};
    for (const auto &t : created) {
        SCOPED_TRACE(t.table);
        EXPECT_TRUE(columnsOf(t.main ? dbs()->main : dbs()->site, t.table).isEmpty());
    }
    // Columns the ladder adds: one already there would skip the step on letture but not on its copies.
    EXPECT_FALSE(names(columnsOf(dbs()->site, "letture")).contains("lavorazione_id"));
    EXPECT_FALSE(names(columnsOf(dbs()->main, "appalto")).contains("struttura_file_in"));
    EXPECT_FALSE(names(columnsOf(dbs()->main, "system")).contains("foto_su_blob"));
}

TEST_F(Schema, DemoDataLoadsOnTopAndAgainWithoutDuplicates)
{
    const QString sql = demoScript(dbs()->site);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        QString error;
        ASSERT_TRUE(zt::runSqlScript(dbs()->main, sql, &error)) << error.toStdString();
        QSqlDatabase db = mainDb();
        EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM `system`"), "1");
        EXPECT_EQ(scalar(db, "SELECT versione_db_web FROM `system`"), "1.0.1");
        EXPECT_EQ(scalar(db, "SELECT sede_db FROM sede WHERE sede_id = 1"), dbs()->site);
        EXPECT_EQ(scalar(db, "SELECT sede_nome FROM sede WHERE sede_id = 1"), "Sede Centrale");
        EXPECT_EQ(scalar(db, "SELECT computer_sede_id FROM computer WHERE computer_id = 1"), "1");
        EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM fornitura"), "4");
        EXPECT_EQ(scalar(db, "SELECT amministratore FROM utilizzatori WHERE id = 1"), "1");
        // The private installation's demonstration contract and its layout.
        EXPECT_EQ(scalar(db, "SELECT appalto_lunghezza_record FROM appalto WHERE appalto_id = 1"), "161");
        // Twelve fields read from the delivery (the supply point and the meter's position among them)
        // and its whole record, four more written into the result file.
        EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM tracciato WHERE tracciato_appalto_id = 1"), "17");
    }
}

TEST_F(Schema, AfterLadderScriptRunsOnceTheLadderColumnsExist)
{
    const QString db = loadExtraDatabase("ladder", "site.sql");
    QString error;
    // What the ladder's first steps give these tables.
    const QString ladder = "ALTER TABLE letture ADD COLUMN lavorazione_id int(10) unsigned DEFAULT 0;"
                           "ALTER TABLE archivio_ripassi ADD COLUMN lavorazione_id int(10) unsigned DEFAULT 0;"
                           "ALTER TABLE locazioni ADD COLUMN ente_id smallint(5) unsigned DEFAULT 0;";
    ASSERT_TRUE(zt::runSqlScript(db, ladder, &error)) << error.toStdString();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(zt::runSqlFile(db, zt::sourcePath("db/after_ladder.sql"), &error)) << error.toStdString();
    }
    QStringList view = names(columnsOf(db, "letture_view"));
    EXPECT_EQ(view.takeLast(), "allarmi");
    EXPECT_EQ(text(view), text(names(columnsOf(db, "letture"))));
    EXPECT_EQ(scalar(mainDb(), QString("SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema = "
                                       "'%1' AND table_name = 'letture' AND index_name = 'lavorazione_sequenza'")
                                   .arg(db)),
              "2");
}

TEST(SchemaFiles, GeneratedFilesMatchTheirGenerator)
{
    QProcess p;
    p.start("python3", {zt::sourcePath("db/tools/gen_schema.py"), "--check"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

} // namespace
