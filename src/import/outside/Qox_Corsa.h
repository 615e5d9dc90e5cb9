#pragma once
// One file of the QOX state synchronisation as its rows are worked: the work order and municipality
// the file names, the lists the report shows after the file, and the statements as they are run and
// logged in `query_update_sincronizzazione_qox`.

#include "import/outside/Qox_Stati.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <functional>

namespace MySql {
class Recordset;
}

namespace qox {

struct Corsa {
    QString file;           // the state file's name
    qint64 progressivo = 0; // P, the work order's number
    QString comune;         // C
    std::function<QDateTime()> ora = [] { return QDateTime::currentDateTime(); };

    QString rapporto; // the whole run's report
    QString anomalie; // this file's anomaly lines
    QString problemi; // this file's problem statements, each with a line break
    QString mancanti; // this file's missing-request lines
    int aggiornate = 0;
    QString colonneStorico; // the columns the history copy carries, read once

    void Riferisci(const QString &messaggio) { rapporto += RigaRapporto(ora(), file, messaggio); }
    void Anomalia(const QString &messaggio) { anomalie += RigaRapporto(ora(), file, messaggio); }
};

// A statement as it ran, with its values in its text, and the rows it changed (-1: it failed).
struct Eseguita {
    QString testo;
    int righe = -1;
    bool Fatta() const { return righe > 0; }
};
Eseguita Esegui(const QString &istruzione, const QVariantList &valori);
// A lookup of the branch database; a lookup that cannot run stops the run (interruzioni::Guasto).
void Cerca(MySql::Recordset &rs, const QString &istruzione, const QVariantList &valori, QString *testo = nullptr);

// The log row of a statement: its text, "OK" or "FALLITA", and the rows it changed. A row that
// cannot be written is an anomaly of the report.
void Registra(Corsa &c, const QString &testo, bool ok, int righe);

// The history copy of a reading into `storico_qox` (a row already there stays as it is): the
// columns both tables have, by name, so that the two tables' column order may differ.
Eseguita CopiaStorica(Corsa &c, qint64 id);
// The columns of a table, in its order (`SHOW COLUMNS`).
QStringList Colonne(const QString &tabella);

} // namespace qox
