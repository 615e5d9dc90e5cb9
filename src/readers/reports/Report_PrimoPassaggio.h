#pragma once
// The work time of the selected readers for the clients of the first-passage contracts: every
// reading and every first passage (the reader's first visit to the meter) is a row in time order,
// with the gap since the row before on the same day, each day closed by its worked time and its
// counts, the period by its totals and its time without the pauses over a typed threshold.

#include "readers/reports/Report_Letturisti.h"
#include "readers/reports/Report_Tabella.h"

namespace letturisti {

inline const QString TitoloPrimoPassaggio = QStringLiteral("Orario lavorativo Letturista Oblunda");

// The client codes whose readings the report takes: PARAMETRI/enti_orario_primo_passaggio, ids
// separated by ",", "101,102" when the setting is missing.
QList<qint64> EntiPrimoPassaggio();

struct RichiestaPrimoPassaggio {
    QStringList terminali;
    PeriodoReport periodo;
    QString azienda;
    int sogliaMinuti = 0;
    QList<qint64> enti;
};

// Whether the installation asks for the pause threshold first.
bool SogliaPrimoPassaggio(const QString &azienda);
// "Orario lavorativo letturista - OBLUNDA".
EsitoReport OrarioLavorativoPrimoPassaggio(const RichiestaPrimoPassaggio &r);

} // namespace letturisti
