#pragma once
// The readings of one work order as an updater works on them: read once with the columns it needs
// and locked until its transaction ends, found by code or serial through maps built once, changed in
// memory row by row in file order (so that a later row sees what an earlier one wrote), and written
// back by id in a few statements. A file of 10,000 rows thus costs a handful of statements instead of
// 10,000 updates that each scan the work order.

#include "shared/database/MySql_Righe.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace file_ente {

// Which column names the work order: its number (`progressivo`) or its id (`lavorazione_id`).
enum class Per { Numero, Id };

class LettureLavorazione {
public:
    // Reads `id` and `colonne` (names written by the program, never from a file) of the work order's
    // readings, in id order, with a lock on them (SELECT ... FOR UPDATE) that holds until the branch
    // transaction the caller opened ends. False, with the error logged under `contesto`, on a failure.
    bool Carica(Per per, const QString &valore, const QStringList &colonne, const QString &contesto);

    int Numero() const { return int(righe_.size()); }
    qint64 Id(int i) const { return ids_.value(i); }
    QVariant Valore(int i, const QString &colonna) const;
    QString Testo(int i, const QString &colonna) const; // "" for NULL
    bool Nullo(int i, const QString &colonna) const;

    // The readings whose numeric column (`codice_utente`, `pdr`) holds `codice`, in id order.
    QList<int> PerNumero(const QString &colonna, quint64 codice);
    // The readings whose text column equals `testo`, letters compared without regard to case as the
    // database compares them; blanks count. An empty text finds none.
    QList<int> PerTesto(const QString &colonna, const QString &testo);

    // Changes a value in memory; the maps follow a change of the column they index.
    void Imposta(int i, const QString &colonna, const QVariant &valore);
    // Readings with a change to write.
    int Cambiate() const { return int(cambiate_.size()); }

    // Writes every change by id, a few hundred readings a statement. False, with the error logged under
    // `contesto`, on a failure: the caller's transaction then rolls everything back.
    bool Scrivi(const QString &contesto, const QString &tabella = QStringLiteral("letture"));

    // Readings a statement writes.
    static constexpr int Blocco = 500;

private:
    int colonna(const QString &nome) const;
    QHash<QString, QList<int>> &mappa(const QString &colonna, bool numero);
    static QString chiaveTesto(const QString &testo) { return testo.toUpper(); }
    static QString chiaveNumero(const QVariant &v);

    QStringList colonne_;
    QHash<QString, int> indice_;
    QVector<qint64> ids_;
    QVector<QVector<QVariant>> righe_;
    QHash<QString, QHash<QString, QList<int>>> mappe_; // column -> key -> readings
    QHash<QString, bool> mappaNumerica_;
    QVector<QHash<int, QVariant>> modifiche_; // per reading: column index -> new value
    QList<int> cambiate_;                     // readings changed, in order of first change
};

using MySql::InserisciRighe;

} // namespace file_ente
