#pragma once
// The sweep's databases: a model pair holding a run's start and a working pair the program runs on,
// put back to the model before every run by copying only the tables that changed (rows, counters,
// columns), and the digest of what a run left, table by table.

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zt::spazzata {

// One table of a database as the sweep compares it.
struct Tabella {
    QString tipo;         // "BASE TABLE" or "VIEW"
    QString colonne;      // columns, types, defaults and indexes: a change of the table's shape
    QString checksum;     // CHECKSUM TABLE: a change of its rows
    QString contatore;    // the next AUTO_INCREMENT value ("" for none)
    QStringList generate; // generated columns, left out of the copies
};
using Tabelle = QMap<QString, Tabella>;

// The rows of a table in the order of its key (all its columns where it has none), each row its
// values joined by a unit separator, NULL as "\N"; the first entry names the columns.
using Righe = QStringList;

// What a run left in one database: the rows of each table that differs from the model.
struct Contenuto {
    QMap<QString, Righe> cambiate; // table -> its rows; a table dropped by the run has no rows and "<assente>"
};

// A database of the test server read and written through a connection of the sweep's own (never the
// program's, so that nothing of it is counted among the run's statements).
class Database {
public:
    Database(const QString &nome, const QString &connessione);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const QString &nome() const { return nome_; }
    QSqlDatabase db();
    // Runs a statement, false (with `errore`) when it fails.
    bool esegui(const QString &sql, QString *errore = nullptr);
    QStringList colonna(const QString &sql);
    Tabelle tabelle();
    Righe righe(const QString &tabella);

private:
    QString nome_, connessione_;
};

// Where each table of a database is kept: its description and the database holding it.
struct Fonte {
    Tabella tabella;
    Database *da = nullptr;
};
using Fonti = QMap<QString, Fonte>;

// Makes `a` hold the tables of `fonti`, each as its database has it: the tables `a` lacks, those
// whose shape, rows or counter differ, the views; what `fonti` has not is dropped from `a`.
bool Copia(const Fonti &fonti, Database &a, QString &errore);

// The database a run works on and its start: the laddered base that test_spazzata_preparazione
// leaves on the server, and a model of the tables the run's preparation changed. The working copy is
// brought back to that start by copying only the tables that differ from it.
class Coppia {
public:
    Coppia(const QString &base, const QString &modello, const QString &lavoro, const QString &etichetta);

    Database &lavoro() { return lavoro_; }
    // Before a run's preparation: the working copy as the base, the model empty.
    bool inizia(QString &errore);
    // After it: what it changed becomes the model.
    bool fissaModello(QString &errore);
    // The tables a run made that the start lacks join it empty: the tables the program makes on first
    // use are there, as after an office's first day.
    bool accogliNuove(QString &errore);
    // The working copy made the start again.
    bool ripristina(QString &errore);
    // The tables that differ from the start and their rows.
    Contenuto contenuto();
    Righe righeModello(const QString &tabella);

private:
    Database base_, modello_, lavoro_;
    Tabelle tabelleBase_;
    Fonti fonti_;
    QHash<QString, Righe> righeModello_;
};

} // namespace zt::spazzata
