#pragma once
// The prior-notice check of the contracts under law 609: a reading found not accessible whose
// customer had to be told beforehand ships only when the notice was given at least 48 hours before
// the visit (or a sign was put up and the client accepts the reading as optional).

#include "export/run/Selezione_Letture.h"

#include <QString>
#include <vector>

namespace esportazione {

struct Anomalia609 {
    QString progressivo, sequenza, codiceEnte, ente, utenza, modalita, richiesta, contatto, lettura, anomalia;
};

// The anomalies of the readings the condition selects; false after a failed statement.
bool ControlloPreavvisi609(const Condizione &sel, std::vector<Anomalia609> &anomalie);

// Minutes from a notice moment to the visit; false when either is not a date and time.
bool MinutiPrimaDellaLettura(const QString &momento, const QString &dataLettura, const QString &oraLettura,
                             qint64 &minuti);

} // namespace esportazione
