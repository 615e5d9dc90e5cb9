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

// Model and working copy of one database. The model stays as it is; the working copy is brought back
// to it by `ripristina`.
class Coppia {
public:
    Coppia(const QString &modello, const QString &lavoro, const QString &etichetta);

    Database &modello() { return modello_; }
    Database &lavoro() { return lavoro_; }
    // Reads the model once it holds the run's start (its tables and rows are kept for the digests).
    bool fissaModello(QString &errore);
    // The working copy made the model again: tables it lacks, tables whose shape, rows or counter
    // changed; tables and views the model has not are dropped.
    bool ripristina(QString &errore);
    // The tables that differ from the model and their rows (the model's rows for comparisons come
    // from `righeModello`).
    Contenuto contenuto();
    Righe righeModello(const QString &tabella);
    const Tabelle &tabelleModello() const { return tabelleModello_; }

private:
    bool copiaTabella(const QString &nome, const Tabella &m, bool ricrea, QString &errore);
    bool copiaVista(const QString &nome, QString &errore);

    Database modello_, lavoro_;
    Tabelle tabelleModello_;
    QHash<QString, Righe> righeModello_;
};

} // namespace zt::spazzata
