#pragma once
// The four tables of the main database that the configuration screen edits in its grids: branches,
// workstations, clients and contracts. A grid column's key is the table column it shows and writes;
// the id column holds the table's key.

#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace configurazione {

enum class Griglia { Sedi, Computer, Enti, Appalti };
inline constexpr Griglia Griglie[] = {Griglia::Sedi, Griglia::Computer, Griglia::Enti, Griglia::Appalti};

struct Colonna {
    QString intestazione;
    QString chiave;
    bool testo = false; // written as a quoted text; the others must be numbers
};

// Key of the id column of every grid.
inline const QString ChiaveId = QStringLiteral("id");

struct DescrizioneGriglia {
    QString titolo;         // shown above the grid
    QString tabella;        // table of the main database
    QString chiavePrimaria; // its key column
    QList<Colonna> colonne; // the id column first
    QString colonnaNome;    // the column that names a row in the delete question
    int idMassimo = 0;      // highest id the table in memory holds
};
const DescrizioneGriglia &Descrizione(Griglia g);

// Reloads the grid's table and gives its rows (cells joined by tabs), in the grid's order. False
// when the reload failed: the grid is then left as it is.
bool RigheGriglia(Griglia g, QStringList &righe, Fuzioni::Avanzamento *avanzamento = nullptr);

// A double-click on a cell outside the id column: asks the new value (the current one when the
// question is cancelled) and the confirmation, then writes it. A number column refuses a value that
// is not a number, with a message. True when the grid must be reloaded (not after No).
bool ModificaCella(Griglia g, const QString &id, const QString &chiave, const QString &corrente);
// Writes the value of one column in the row `id`; false (with a message for a value that is not a
// number in a number column) when nothing was written.
bool ScriviCampo(Griglia g, const QString &id, const QString &chiave, const QString &valore);
// A double-click on an id cell: asks, then deletes the row. `nome` names the row in the question.
// True when the row was deleted (not after No, nor after a failure, which it tells).
bool CancellaRiga(Griglia g, const QString &id, const QString &nome);
// The id from which the "*" beside a grid title counts, given the texts of the grid's id column
// from the header row on: the last row's (contracts: the first data row's, which holds the highest
// id); for clients and contracts "0" when the grid has no data row.
QString IdPerNuovaRiga(Griglia g, const QStringList &colonnaId);
// The "*" beside a grid title: adds the row with id `ultimoId` + 1 and its placeholder values;
// nothing when `ultimoId` is not a whole number, and a message when the new id would pass the
// highest id the table in memory holds. True when a row was added.
bool NuovaRiga(Griglia g, const QString &ultimoId);

} // namespace configurazione
