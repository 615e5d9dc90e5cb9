#pragma once
// The Access reader over mdbtools: each table is read by `mdb-export` in a child process with a time
// and memory limit, so that a damaged file is only a file that cannot be read.

#include "tools/migration/Mdb_Lettore.h"

#include <QByteArray>

namespace migrazione {

// The CSV that mdb-export writes: a header row, "," between fields, text in double quotes with a
// doubled quote inside, an unquoted empty field for Null. False with `errore` when it is malformed.
bool LeggiCsvMdb(const QByteArray &csv, TabellaMdb &tabella, QString &errore);

class LettoreMdbTools : public LettoreMdb {
public:
    explicit LettoreMdbTools(QString percorso) : percorso_(std::move(percorso)) {}
    bool Tabelle(QStringList &nomi, QString &errore) override;
    bool Leggi(const QString &tabella, TabellaMdb &tabella_letta, QString &errore) override;

    inline static int TempoMassimoMs = 300000;
    inline static qint64 MemoriaMassima = qint64(2) << 30;

private:
    QString percorso_;
};

// Opens a file for the migration: nothing, with `errore`, when it is missing or mdbtools cannot list
// its tables.
std::unique_ptr<LettoreMdb> ApriMdbTools(const QString &percorso, QString &errore);

} // namespace migrazione
