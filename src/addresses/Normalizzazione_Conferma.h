#pragma once
// The final mapping of a work order's localities or addresses onto canonical texts, and writing it
// into the readings with a record of each substitution, from which the export gives the client its
// own texts back.

#include "addresses/Normalizzazione_Voci.h"
#include "shared/windows/Esito.h"

#include <functional>

namespace normalizzazione {

// One row of a mapping grid: the readings' group (its `id` the spelling row that recognised it), the
// canonical entry's id and text.
struct Abbinamento {
    Voce gruppo;
    QString padre;
    QString testoCanonico;
};

// The mapping of every recognised group, in the order of the groups.
bool Abbinamenti(Lato lato, const QString &progressivo, const QString &idLavorazione, QVector<Abbinamento> &righe,
                 QString &errore);

// The refusal of a grid with a row that lacks a value the writing needs (nothing is written then).
esiti::Esito ControllaAbbinamenti(Lato lato, const QVector<Abbinamento> &righe);

// Writes the grid into the work order's readings and records each substitution, all in one
// transaction. `avanzamento` gets each new percentage of the rows written.
esiti::Esito Conferma(Lato lato, const QVector<Abbinamento> &righe, const QString &progressivo,
                      const QString &idLavorazione, const std::function<void(int)> &avanzamento = {});

} // namespace normalizzazione
