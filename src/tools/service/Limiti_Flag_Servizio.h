#pragma once
// The console's recomputation of a work order's bounds from the standard consumption of the period
// and of its evaluation flags, consumption and excess over the maximum, set-based on the branch.

#include <QDate>
#include <QString>
#include <functional>

namespace servizio {

// "2000" for the monthly periodicity "M"; otherwise by the month of `oggi`: May to September "300",
// the other months "500".
QString GetConsumoStandardPeriodo(const QString &periodicita, const QDate &oggi = QDate::currentDate());

// The five steps of the flag recomputation of work order `n`, then flag A (and its excess) taken off
// readings whose maximum is empty, 0 or 99999999 (no real upper bound). False at the first step
// that failed (the caller's transaction then undoes the ones before).
[[nodiscard]] bool RicalcolaFlagLavorazione(qint64 n);

// The bounds from the previous reading and the standard consumption, then the flags. `periodicita`
// asks the periodicity (empty: the command ends quietly). Both commands run in one transaction: a
// failed statement leaves every reading as it was, told by an error message; true when done.
bool MinMaxPeriodo(const QString &voceLavorazione, const std::function<QString()> &periodicita,
                   const QDate &oggi = QDate::currentDate());
bool RicalcolaFlag(const QString &voceLavorazione);

} // namespace servizio
