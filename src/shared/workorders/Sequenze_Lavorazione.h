#pragma once
// The sequence numbers of a work order's readings. A writer that numbers readings after the highest one
// reads it here, under the work order's shared lock row held to its commit: two workstations, or two
// nodes of a cluster, adding readings to one work order at the same time never give two the same number,
// and the second numbers after the first's.

#include <QString>
#include <functional>

namespace sequenze {

// The lock row (MySql::PrendiBlocco) of the work order numbered `progressivo`.
QString BloccoSequenze(qint32 progressivo);

// Inside an open transaction of target 1: takes the lock row of the work order `progressivo` and gives the
// highest sequence of its readings (0 when it has none), with what another writer committed while this one
// waited. -1 when it failed (logged with `contesto`).
qint32 UltimaSequenza(qint32 progressivo, const QString &contesto);

// Tests hold a writer here, once it has read the highest sequence and before it writes.
inline std::function<void(qint32 progressivo, qint32 ultima)> SequenzaLetta;

} // namespace sequenze
