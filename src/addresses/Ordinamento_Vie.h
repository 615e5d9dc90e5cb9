#pragma once
// The two street lists of the street-order windows: the scratch table's readings cut into runs of
// one street (and, in the ordered list, one street index), with their count and house numbers.

#include "addresses/Ordinamento_Aree.h"

#include <QString>
#include <QVector>

namespace ordinamento {

// The label of the readings without a street name; only shown.
inline const QString ViaSenzaNome = QStringLiteral("* COMUNE UNICO O NON SPECIFICATO *");

struct LetturaVia {
    QString indirizzo;
    QVariant civico; // null when the reading has none
    qint64 ordineVie = 0;
};

struct RigaVia {
    qint64 indice = 0; // the street index of the run (ordered list)
    QString via;
    qint64 letture = 0;
    QString civici; // "(1,3,5)", or empty
};

// Cuts readings, already in list order, into rows: a new row at each change of street name, and in
// the ordered list also of street index.
QVector<RigaVia> TagliaInCorse(const QVector<LetturaVia> &letture, bool ordinate);

// The rows of a list of the scratch table: the ordered streets, or those not ordered whose name holds
// `filtroSx` (all of them when it is empty). False with `errore` when the read fails.
bool LeggiVie(Finestra f, bool ordinate, const QString &filtroSx, const Filtro &aree, QVector<RigaVia> &righe,
              QString &errore);

// The house-number key of the list order, as a statement's expression on the column.
QString ChiaveCivico(const QString &colonna);

} // namespace ordinamento
