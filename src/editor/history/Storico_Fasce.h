#pragma once
// The band history of one meter point: every reading of the pdr across the work orders (the archive
// after them), with the band values its client record carries by the layout of one contract.

#include <QString>
#include <QStringList>
#include <QVector>

namespace storico {

inline constexpr int ColonneFasce = 27;
// The grid's captions: the layout of the fixed six values names its own.
QStringList IntestazioniFasce(bool drassel);
// The rows of the grid; false when a statement could not be read (the rows read so far stay).
bool RigheFasce(const QString &pdr, int appaltoId, QVector<QStringList> &righe);

} // namespace storico
