#pragma once
// The contract table as the contract editors show and change it: every column of `appalto` with its
// caption and the data type code that decides how a value is edited, and the update of one contract
// that writes only the columns the user changed.

#include "shared/windows/Esito.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace config_appalti {

// Data type codes of the columns.
enum TipoDato {
    NessunTipo = 0,
    Nullo = 1,
    Intero = 2,
    InteroLungo = 3,
    Singolo = 4,
    Doppio = 5,
    Data = 7,
    Testo = 8,
    SiNo = 11,
};

struct Colonna {
    QString nome;       // the column's name in the table
    QString didascalia; // the list's caption
    int tipo = NessunTipo;
    bool numerica = false; // the column's SQL type holds numbers
    bool nullabile = true;
};

// The first four columns (id, client, supply kind, type) are shown but never written.
inline constexpr int ColonneFisse = 4;

// The caption of a column: the list's own, or the column's name for a column the list does not know.
QString Didascalia(const QString &nome);
// The data type code of a column: the list's own, or one taken from its SQL type.
int TipoColonna(const QString &nome, const QString &tipoSql);
// Whether the editor lets the user change values of this type.
bool TipoModificabile(int tipo);
// A yes/no value after a double-click: "0" becomes "1", anything else "0".
QString AlternaSiNo(const QString &valore);

// The table's columns in their order (SHOW COLUMNS). False when they cannot be read.
bool LeggiColonne(QList<Colonna> &colonne);

// Every contract (ordered by client and id) as the list shows it: one text per column, the client's
// name in place of its id (the id itself when the client table has no name for it).
bool LeggiAppalti(const QList<Colonna> &colonne, QList<QStringList> &righe);

struct EsitoModifiche : esiti::Esito {
    int colonneScritte = 0; // 0: nothing was changed, nothing written
};

// Writes the columns from the fifth on whose value differs from the one read, with one statement.
// An empty value of a numeric column becomes NULL where the column allows it and is refused where it
// does not; a value that is not a number is refused for a numeric column.
EsitoModifiche ApplicaModifiche(int appaltoId, const QList<Colonna> &colonne, const QStringList &originali,
                                const QStringList &valori);

} // namespace config_appalti
