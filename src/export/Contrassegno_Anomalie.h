#pragma once
// The check mark given to the readings of the law-609 anomalies, so that the shipping preferences
// can leave them out and the rest of the work order can ship; and whether the open work order's
// addresses were normalised.

#include <QString>
#include <vector>

namespace esportazione {

// One anomaly row: the work order's number and the reading's sequence number.
struct LetturaContrassegnata {
    qint64 progressivo = 0, sequenza = 0;
};

// The refusal text for a typed mark (one of 1-6, S, C in either case), empty when it is accepted.
QString ContrassegnoNonValido(const QString &contrassegno);

// Writes the mark, as typed, into the readings of the rows, in one transaction: `contate` counts
// the rows that changed exactly one reading. False after a failed statement (nothing is marked).
bool ContrassegnaLetture(const std::vector<LetturaContrassegnata> &righe, const QString &contrassegno, int &contate);

// The work order has applied address normalisations; `ok` false when the count failed.
bool LavorazioneNormalizzata(qint64 idLavorazione, bool &ok);

} // namespace esportazione
