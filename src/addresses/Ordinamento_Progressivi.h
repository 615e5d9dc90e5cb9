#pragma once
// The zone/book window's instruction sequence: the readings of one ordered street, moved up and down
// or given a typed index, and the changed indexes written into the scratch table by the reading's id.

#include "addresses/Ordinamento_Aree.h"

#include <QString>
#include <QVector>

namespace ordinamento {

// One reading of the list. `nuovo` belongs to the row's place; the rest to the reading.
struct RigaProgressivo {
    QString nuovo;
    QString precedente; // as loaded
    QString via, civico, barrato, scala, piano, interno;
    qint64 id = 0; // keeps apart readings alike in every shown column
};

// The readings at a street index within the opened areas, in route order.
bool LeggiProgressivi(qint64 indice, const Filtro &aree, QVector<RigaProgressivo> &righe, QString &errore);

// Exchanges the reading at `riga` (0-based) with the one below or above; false when it cannot move
// (an end of the list, a single reading, or one whose loaded index is not a number).
bool SpostaProgressivo(QVector<RigaProgressivo> &righe, int riga, bool giu);

// A typed index: a number, rounded to the nearest whole (a half to the even one), within the
// column's range 0 to 4,294,967,295.
bool LeggiProgressivo(const QString &testo, qint64 &indice);

bool Cambiata(const RigaProgressivo &r);

// Refuses an empty list, a list without changes, and a list of another street than the one now
// chosen among the ordered streets (`viaScelta`, trimmed; empty: none chosen).
esiti::Esito ControllaProgressivi(const QVector<RigaProgressivo> &righe, const QString &viaScelta,
                                  const QString &viaLista);

// Writes the changed rows' indexes at street index `indice`, in one transaction; `scritte` counts
// the rows written.
esiti::Esito ApplicaProgressivi(const QVector<RigaProgressivo> &righe, qint64 indice, qint64 &scritte);

} // namespace ordinamento
