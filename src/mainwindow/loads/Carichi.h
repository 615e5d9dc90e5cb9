#pragma once
// The loads of the open work order as the main window's load panel lists them, with the number of
// their readings in each state and their daily yields, counted by the database in one statement.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace carichi {

struct Conteggi {
    qint64 ris = 0, ass = 0, car = 0, let = 0, sel = 0, spe = 0;
    qint64 oggi = 0;   // readings returned with today's reading date
    qint64 giorni = 0; // distinct days on which readings were returned
    qint64 Totale() const { return ris + ass + car + let + sel + spe; }
    qint64 Restituite() const { return let + sel + spe; }
    // Readings returned per working day, rounded down; 0 before the first day.
    qint64 ResaGiornaliera() const { return giorni > 0 ? Restituite() / giorni : 0; }
};

struct Carico {
    QString id;
    QString descrizione;
    QString terminale;
    QString letturista; // the reader's name from the readers in memory
    QString dataIn, dataOut;
    QString fasciaOraria;
    Conteggi conteggi;
};

// The loads filed under work order `numero` (caricoterminali_lavorazione_id), newest first. With
// `conteggi` the readings of `tabella` are counted per load; otherwise the counts are left at 0.
// `dateLettura` receives the reading days of the work order, newest first (read in the same pass).
// False after a failed statement (logged).
bool Elenca(const QString &numero, const QString &tabella, bool conteggi, QList<Carico> &out,
            const QDate &oggi = QDate::currentDate(), QStringList *dateLettura = nullptr);

// The per-load counts of work order `numero`, by load id, and its reading days, newest first: one
// pass over its readings.
bool Conta(const QString &numero, const QString &tabella, QHash<QString, Conteggi> &out,
           const QDate &oggi = QDate::currentDate(), QStringList *dateLettura = nullptr);

// The per-load counts by state alone (no reading days, no yields) of work order `numero`: read from
// an index, not from the rows (main_prg::ContaLetture).
bool ContaStati(const QString &numero, const QString &tabella, QHash<QString, Conteggi> &out);

// The loads of one terminal across the branch's work orders (newest work order first), with their
// counts by state; only work orders numbered at least `limiteInferiore` when that is a number.
struct CaricoLetturista {
    QString lavorazione; // work-order number
    Carico carico;
};
bool CarichiTerminale(const QString &terminale, const QString &limiteInferiore, QList<CaricoLetturista> &out);

// Deletes the load when no reading names it (a load made for readings that another workstation took
// meanwhile); true when it was deleted.
bool EliminaSeVuoto(const QString &carico);
// The name of a load's shared lock row (MySql::PrendiBlocco): taken by whatever puts readings into the
// load or deletes it, so that the two never both commit.
QString BloccoCarico(qint64 carico);

} // namespace carichi
