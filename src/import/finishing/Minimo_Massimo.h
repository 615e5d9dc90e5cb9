#pragma once
// The reading band of the clients whose band needs arithmetic on each row: from the customer's
// consumption and the days since the previous reading, or from the minimum and maximum consumption
// of the client's raw record.

#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace Fuzioni {

// letmin, letmax of a row: client key of the row's contract, consumption, previous reading and its
// date "dd/mm/yyyy", today.
QStringList MinimoMassimo(const QString &chiave, const QString &consumo, const QString &precedente,
                          const QString &data_precedente, const QDate &oggi);
// letmin, letmax (and for NORB indirizzo, civico, barrato, scala) from the raw record.
QStringList MinimoMassimoDaExtra(const QString &chiave, const QString &extra, const QString &indirizzo);

// Over the rows of `filtro` (a condition built by the program), written by pdr. A failure shows its
// warning; CreaMinimoMassimoEIndirizzo then throws interruzioni::Guasto to end the finishing step.
void CreaMinimoMassimo(const QString &tabella, const QString &filtro, Avanzamento *bar = nullptr);
void CreaMinimoMassimoEIndirizzo(const QString &tabella, const QString &chiave, const QString &filtro,
                                 Avanzamento *bar = nullptr);

} // namespace Fuzioni
