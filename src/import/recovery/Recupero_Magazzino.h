#pragma once
// Store articles from clients' ";" lists of meters: one row of `magazzino` per line, an article already
// in store not loaded twice. The store keys differ in the fields they take, the columns they fill,
// the client id they write and what a serial already present does; each key is one row of a table.

#include "import/recovery/Recupero.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace Fuzioni {
class Avanzamento;
}

namespace recupero::magazzino {

// What a serial already in store does.
enum class Duplicato {
    Domanda,         // "La matricola: ... si desidra proseguire ..." (Si skips the line, No stops)
    DomandaDesidera, // the same question as one key spells it
    Conta,           // counted as already present, no question
};

// How the meter model is told from the serial.
enum class Modello { Nessuno, Settimo, QuartoQuintoSettimo };

struct Variante {
    QString chiave;
    QString titolo;                // of the file dialog
    int campi = 0;                 // fields every line must have, the header's included
    int campoTest = 0;             // a line whose field is empty is passed over
    int enteId = -1;               // client id written and looked at for duplicates; -1: none written
    bool duplicatoPerEnte = false; // duplicates among the articles of `enteId` only
    Duplicato duplicato = Duplicato::Domanda;
    Modello modello = Modello::Nessuno;
    QStringList numeri; // the columns that take a field as a number: a line that has none there is skipped
    // The serial from the fields, before anything else.
    std::function<QString(const QStringList &campi)> matricola;
    // The columns written and their values (the serial, the model and the load time given).
    QStringList colonne;
    std::function<QVariantList(const QStringList &campi, const QString &matricola, const QString &modello,
                               const QString &adesso)>
        valori;
    bool riepilogo = false; // the closing message counts the loaded and the present articles
};

// The variant of a store key; nullptr for another key.
const Variante *VarianteDi(const QString &chiave);

// The model of a meter from its serial by the variant's rule; empty when the serial gives none.
QString ModelloDa(Modello regola, const QString &matricola);

// Reads the file, checks every line, asks about the serials already present and loads the articles in
// one transaction. A line with too few fields, or (where the model is required) a serial that gives
// no model, refuses the whole file before anything is loaded; a No to the question loads nothing.
EsitoChiave Carica(const Variante &variante, const QString &file, const QDateTime &adesso,
                   Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace recupero::magazzino
