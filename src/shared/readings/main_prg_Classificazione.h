#pragma once
// The class of a meter reading against what was expected of it, and its consumption since the
// previous reading, allowing for a meter that ran past its highest value (roll-over). Both read
// memory only: they run on every editor refresh and every stored self-reading.

#include <QString>

namespace main_prg {

// The class letter of `letture.flag`: "L" normal, "A" high, "B" low, "N" equal to the previous
// reading, "I" lower than it, "G" roll-over. `appaltoId` is the contract's index (-1 when none);
// `flagAttuale` the class the reading carries now; `cifre` the meter's digits ("0" when unknown).
QString ClassificaLettura(const QString &lettura, const QString &letturaPrecedente, const QString &letmin,
                          const QString &letmax, int appaltoId, const QString &segn1, const QString &segn2,
                          const QString &segn3, const QString &flagAttuale, const QString &cifre,
                          const QString &dataLettura, const QString &dataPrecedente, const QString &consumoAnnuo,
                          const QString &extra);

// The consumption as text ("0" when it cannot be computed).
QString CalcolaConsumo(const QString &lettura, const QString &letturaPrecedente, const QString &cifre,
                       const QString &flagAttuale, const QString &segn1, const QString &segn2, const QString &segn3,
                       int appaltoId);

} // namespace main_prg
