#pragma once
// Recomputing a work order's expected reading range (DULM), check flags, consumption and excess
// over the maximum, and setting back to normal the readings whose maximum wrapped past the dial.

#include <QString>
#include <optional>
#include <utility>

namespace funzioni_speciali {

// The expected minimum and maximum of one reading: the previous reading plus the annual consumption
// over the days between the two dates, widened by the contract's percentage; none when a date is
// not a date, a value not a number, or the days not above 0.
std::optional<std::pair<qint64, qint64>> LimitiAttesi(const QString &dataPrecedente, const QString &dataLettura,
                                                      const QString &consumoAnnuo, const QString &precedente,
                                                      int percentuale);
// A reading above a maximum that wrapped: within one dial turn above it, with as many digits as the dial.
bool OltreIlGiro(const QString &cifre, const QString &lettura, const QString &letmax);

// The console's two tools on the current work order; false when nothing was changed.
bool RicalcolaLetMinLetMaxFlagEcc();
bool RicalcolaFlagConLetMaxCheFannoIlGiro();

void RegistraRicalcoli();

} // namespace funzioni_speciali
