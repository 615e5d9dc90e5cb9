/*
 * Builds the databases a schema upgrade test works on, drives the upgrade steps and reads back
 * what they left. A test calls apri or apriInstallazionePrivata first, because the other helpers
 * reach the server through `dbs`, which is null until then. From there portaA can move the schema
 * to an older version, and aggiornaFinoAllaFine runs the rest. The checks read information_schema
 * through scalar or schemaSnapshot. The program's log path, user and connections are globals, so
 * TearDown clears the user and closes the connections before it drops `dbs`.
 */
#include "support/LadderDb.h"

#include "startup/Installazione_Privata.h"
#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Globali.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <iostream>

namespace zt {

// An empty string means the script could not be opened. For a branch database "b1", "@SITE_DB@"
// becomes "b1" and "@SITE_DSN@" becomes "zux_b1".
QString demoScript(const QString &siteDb)
{
    QFile f(sourcePath("db/demo.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString sql = QString::fromUtf8(f.readAll());
    sql.replace("@SITE_DB@", siteDb).replace("@SITE_DSN@", "zux_" + siteDb);
    return sql;
}

QStringList schemaSnapshot(QSqlDatabase db, const QString &schema)
{
    QStringList out;
    const QString s = "'" + schema + "'";
    // In SQL, concat gives NULL as soon as one argument is NULL, so columns that may hold NULL,
    // such as a view's engine, go through coalesce; otherwise the whole line would be lost.
    const QStringList queries = {
        "select concat('T ', table_name, ' ', table_type, ' ', coalesce(engine, '')) from information_schema.tables "
        "where table_schema = " +
            s,
        "select concat('C ', table_name, '.', column_name, ' #', ordinal_position, ' ', column_type, ' d=', "
        "coalesce(column_default, '-'), ' n=', is_nullable) from information_schema.columns where table_schema = " +
            s,
        "select concat('I ', table_name, '.', index_name, ' ', seq_in_index, ' ', column_name, ' u=', non_unique) "
        "from information_schema.statistics where table_schema = " +
            s,
    };
    for (const QString &sql : queries) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            // A failed query fails the test but the others still run, so the snapshot is then
            // partial.
            ADD_FAILURE() << q.lastError().text().toStdString();
            continue;
        }
        while (q.next())
            out << q.value(0).toString();
    }
    // The queries give no order of their own; sorting lets two snapshots be compared line by line.
    out.sort();
    return out;
}

int aggiornaFinoAllaFine(int *riavvii)
{
    using Versione_e_Aggiornamenti::EsitoAggiornamento;
    int n = 0;
    EsitoAggiornamento e;
    // The limit stops an upgrade that asks for a restart every time: after 50 counted restarts the
    // 51st result is returned as it is, still Riavvio.
    while ((e = Versione_e_Aggiornamenti::VerificaAggiornamenti()) == EsitoAggiornamento::Riavvio && n < 50)
        ++n;
    if (riavvii)
        *riavvii = n;
    return int(e);
}

int alterEseguite(int target)
{
    // The counter belongs to the session, so it has to be read on the connection that ran the
    // statements. The row holds name and value, hence column 1.
    QSqlQuery q(MySql::Connessione(target));
    EXPECT_TRUE(q.exec("show session status like 'Com_alter_table'") && q.next());
    return q.value(1).toInt();
}

void LadderDbTest::portaA(const QString &versione)
{
    using namespace Versione_e_Aggiornamenti;
    QVector<Passo> passi;
    for (const Passo &p : PassiScala())
        if (!VersionePrecedente(versione, p.versione))
            passi << p;
    QString raggiunta = "1.0.1";
    int r;
    do {
        // `raggiunta` is both the starting version and the one reached, so a repeat after a
        // restart goes on from where the last run stopped.
        r = EseguiScala(passi, raggiunta, raggiunta);
    } while (r == ScalaRiavvio);
    ASSERT_EQ(r, ScalaCompletata);
    ASSERT_EQ(raggiunta, versione);
    exec(mainDb(), "update `system` set versione_db_web = '" + versione + "'");
}

void LadderDbTest::expectSpecchiUguali()
{
    auto colonne = [&](bool main, const QString &t) {
        return scalar(mainDb(), QString("select group_concat(concat(column_name, ' ', column_type, ' ', "
                                        "coalesce(column_default, '-')) order by ordinal_position) from "
                                        "information_schema.columns where table_schema = '%1' and table_name = '%2'")
                                    .arg(main ? dbs->main : dbs->site, t));
    };
    const QString letture = colonne(false, "letture");
    // Two empty lists would compare equal below; this makes sure that the reference list was
    // really read.
    EXPECT_TRUE(letture.contains("coordinate_manuali tinyint(1) unsigned 0"));
    for (const auto &s : Versione_e_Aggiornamenti::TabelleSpecchio()) {
        SCOPED_TRACE(s.tabella.toStdString());
        QStringList attese;
        // A table without a `riceve` filter takes every column; with one, the id is kept whatever
        // the filter says, and the rest are asked by name, the text before the first space.
        for (const QString &c : letture.split(','))
            if (!s.riceve || c.startsWith("id ") || s.riceve(c.section(' ', 0, 0)))
                attese << c;
        QString atteso = attese.join(',');
        // A table that keeps only some columns points at the reading they came from.
        if (s.riceve)
            atteso += ",id_lettura int(10) unsigned NULL";
        // The periodic file's copies keep their twin and change time after the id.
        if (s.tabella == "spedizione_letture")
            atteso.replace(QRegularExpression("^(id [^,]*),"),
                           "\\1,copia_bruv int(10) unsigned NULL,modificata timestamp(6) NULL,");
        // Target 0 is the main database, any other the branch one. "NULL" in the expected text is
        // the default as the server spells it; a default that is SQL NULL would show as "-".
        EXPECT_EQ(colonne(s.target == 0, s.tabella), atteso);
    }
}

void LadderDbTest::apri(const QString &tag)
{
    dbs = std::make_unique<TestDatabases>(tag);
    ASSERT_TRUE(dbs->ok) << dbs->error.toStdString();
    QString error;
    ASSERT_TRUE(runSqlScript(dbs->main, demoScript(dbs->site), &error)) << error.toStdString();
    configuraAccountProgramma(*dbs);
    main_prg::FileLog = cartellaLog.filePath("zux.log");
    main_prg::IdUtilizzatore = 1;
    main_prg::NomeUtilizzatore = "TAVREK";
    ASSERT_TRUE(MySql::Connetti(0));
    ASSERT_TRUE(MySql::Connetti(1));
}

void LadderDbTest::apriInstallazionePrivata(const QString &tag, const QString &dati, const QString &codice)
{
    // The private data goes on top of the ordinary demo data, in the main database only.
    apri(tag);
    QFile demo(sourcePath("db/demo_embedded.sql"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    QString errore;
    ASSERT_TRUE(runSqlScript(dbs->main, QString::fromUtf8(demo.readAll()), &errore)) << errore.toStdString();
    MySql::ChiudiConnessioni();
    const TestServer &s = TestServer::get();
    main_prg::ImpostaInstallazionePrivata({s.port, s.user, s.password, dbs->main, dbs->site, dati, codice});
}

QString LadderDbTest::logText() const
{
    return TestoDelLog();
}

void LadderDbTest::TearDown()
{
    // The log is printed only for a failed test, and only its last 6000 characters.
    if (HasFailure())
        std::cerr << "--- program log ---\n" << logText().right(6000).toStdString() << std::endl;
    main_prg::IdUtilizzatore = 0;
    main_prg::NomeUtilizzatore.clear();
    MySql::ChiudiConnessioni();
    dbs.reset();
}

QSqlDatabase LadderDbTest::mainDb()
{
    return dbs->connection(dbs->main, "zt_ladder_main");
}
QSqlDatabase LadderDbTest::siteDb()
{
    return dbs->connection(dbs->site, "zt_ladder_site");
}

void LadderDbTest::exec(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    // A failed statement is recorded with its text and the test goes on.
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << "\n" << q.lastError().text().toStdString();
}

QString LadderDbTest::scalar(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << "\n" << q.lastError().text().toStdString();
        return {};
    }
    // No row, a NULL value and a failed query all give an empty string; only the failed query also
    // fails the test.
    return q.next() ? q.value(0).toString() : QString();
}

QString LadderDbTest::versione()
{
    return scalar(mainDb(), "select versione_db_web from `system`");
}

QString LadderDbTest::colonna(bool main, const QString &tabella, const QString &campo)
{
    // For example "tinyint(1) unsigned|0|NO". The main connection serves both databases, since the
    // schema is named in the condition.
    return scalar(mainDb(), QString("select concat(column_type, '|', coalesce(column_default, '-'), '|', is_nullable) "
                                    "from information_schema.columns where table_schema = '%1' and table_name = '%2' "
                                    "and column_name = '%3'")
                                .arg(main ? dbs->main : dbs->site, tabella, campo));
}

bool LadderDbTest::tabella(bool main, const QString &nome)
{
    // The count comes back as text, so a failed query, which gives "", reads as a missing table.
    return scalar(mainDb(), QString("select count(*) from information_schema.tables where table_schema = '%1' and "
                                    "table_name = '%2'")
                                .arg(main ? dbs->main : dbs->site, nome)) == "1";
}

} // namespace zt
