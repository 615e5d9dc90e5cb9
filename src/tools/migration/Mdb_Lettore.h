#pragma once
// Read-only access to the previous generation's Access files: their tables, columns and rows as
// texts, with Null told apart from an empty text. The migration reads through this interface only.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace migrazione {

using ValoreMdb = std::optional<QString>; // nullopt: the field is Null

struct TabellaMdb {
    QStringList colonne;
    QVector<QVector<ValoreMdb>> righe;

    // The column's index by name, case-insensitive as Access names are; -1 when absent.
    int Colonna(const QString &nome) const;
    // A field of a row; Null as well when the column is absent (what a missing column reads as).
    ValoreMdb Valore(int riga, const QString &colonna) const;
};

class LettoreMdb {
public:
    virtual ~LettoreMdb() = default;
    // The names of the user tables; false with `errore` when the file cannot be read.
    virtual bool Tabelle(QStringList &nomi, QString &errore) = 0;
    // Every row of a table in stored order; false with `errore` when it is missing or unreadable.
    virtual bool Leggi(const QString &tabella, TabellaMdb &tabella_letta, QString &errore) = 0;
};

// A reader over tables held in memory (a file already read, or tables made by hand).
class LettoreMdbMemoria : public LettoreMdb {
public:
    void Aggiungi(const QString &nome, TabellaMdb tabella);
    bool Tabelle(QStringList &nomi, QString &errore) override;
    bool Leggi(const QString &tabella, TabellaMdb &tabella_letta, QString &errore) override;

private:
    QStringList ordine_;
    QHash<QString, TabellaMdb> tabelle_; // by upper-cased name
};

} // namespace migrazione
