#pragma once
// The reading being shipped: the current row of the export's selection (every column of
// `letture` plus the notice outcome) with the values the preparation and the client rules change
// for this reading. Nothing survives from one reading to the next: each row starts from its own
// columns, so a missing column never carries the previous customer's value. As the rules read it,
// latitude and longitude carry a decimal comma and a few texts read "0" when Null (Campi_Lettura).

#include "export/records/Colonne_Risultato.h"
#include "startup/MySql.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <memory>

namespace esportazione {

class LettureCompatte;

class RecordLettura {
public:
    // Points the record at the current row of `rs` and forgets the changes of the previous row.
    void Leggi(const MySql::Recordset &rs);
    void Leggi(const LettureCompatte &rs);
    // A column's value (name case does not matter): Null gives "" for texts and "0" for numbers
    // and the texts the record reads as "0"; a column the row does not have gives "".
    QString Valore(const QString &nome) const;
    QString operator[](const QString &nome) const { return Valore(nome); }
    // The same by the column's position in Colonne() (-1: a column the row does not have).
    QString Valore(int indice) const;
    // The value as stored in the row, or as changed for this reading: what the layout's column
    // fields ship.
    QString Memorizzato(int indice) const;
    // The columns of the row's result set; null before the first row.
    const ColonneRisultato *Colonne() const { return colonne_.get(); }
    // Changes a value for this reading only (the rules and the preparation).
    void Imposta(const QString &nome, const QString &valore);
    // A whole-number column (0 when empty or not a number); wide enough for any key of the table.
    qint64 Intero(const QString &nome) const;
    bool HaColonna(const QString &nome) const;

private:
    int indice(const QString &nome) const { return colonne_ ? colonne_->Indice(nome) : -1; }
    void nuovaRiga(const std::shared_ptr<const ColonneRisultato> &colonne);
    const MySql::Recordset *rs_ = nullptr;
    const LettureCompatte *compatte_ = nullptr;
    std::shared_ptr<const ColonneRisultato> colonne_;
    QVector<QString> modificate_; // by position: the changes of the columns the row has
    QVector<bool> haModifica_;
    QVector<int> toccate_;          // the positions changed, forgotten at the next row
    QVector<quint8> tipi_;          // by position: how the record reads the stored value
    QHash<QString, QString> altre_; // lower-case name -> value, for names the row does not have
};

// Null-safe text of a field as the export reads it ("0" for a numeric Null).
QString TestoCampo(const QVariant &valore);

} // namespace esportazione
