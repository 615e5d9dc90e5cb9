#pragma once
// Fresh test databases loaded with the demo data, for tests of the schema upgrade: each test gets
// its own pair, with the program's connections 0 and 1 open on them.

#include "support/ScriptedPort.h"
#include "support/TestDb.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace zt {

// db/demo.sql with the branch database's name put in.
QString demoScript(const QString &siteDb);

// Tables, columns (position, type, default, null) and indexes of a database, one line each, sorted.
QStringList schemaSnapshot(QSqlDatabase db, const QString &schema);

// Runs the start-up check again after every restart step, as the start-up does, until it gives
// another result; `riavvii` counts the restarts.
int aggiornaFinoAllaFine(int *riavvii = nullptr);

// ALTER TABLE statements run so far on the program's connection of a target.
int alterEseguite(int target);

class LadderDbTest : public ::testing::Test {
protected:
    // New databases from db/ plus the demo data; the program's account points at them, 0 and 1 open.
    void apri(const QString &tag);
    // As apri, with the private installation that scripts/run makes: its demonstration data, and the
    // program's settings pointing at it with data under `dati` and access code `codice`; the
    // connections closed, for the start-up to open.
    void apriInstallazionePrivata(const QString &tag, const QString &dati, const QString &codice);
    void TearDown() override;
    QSqlDatabase mainDb();
    QSqlDatabase siteDb();
    void exec(QSqlDatabase db, const QString &sql);
    QString scalar(QSqlDatabase db, const QString &sql);
    // The stored schema version.
    QString versione();
    // One column's "type|default|null" from information_schema ("" when it is missing).
    QString colonna(bool main, const QString &tabella, const QString &campo);
    bool tabella(bool main, const QString &nome);
    // Brings the base schema to a version as an older program would have left it, and stores it.
    void portaA(const QString &versione);
    // `letture` and every table that must keep up with it have the same columns, in the same order.
    void expectSpecchiUguali();
    QStringList snapshot() { return schemaSnapshot(mainDb(), dbs->main) + schemaSnapshot(siteDb(), dbs->site); }

    // The program log of the test (written as for the support user).
    QString logText() const;

    std::unique_ptr<TestDatabases> dbs;
    ScriptedPort port;
    QTemporaryDir cartellaLog;
};

} // namespace zt
