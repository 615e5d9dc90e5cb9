#pragma once
// The two reports of the readers' days visit by visit: every reading of the selected readers in the
// period with its start and end, activity time, position, client and outcome (OK, or KO with its
// cause); and the same readings condensed into one row per reader, day and run of one client, from
// the first reading to the last, with the readings done and not read.

#include "readers/reports/Report_Letturisti.h"
#include "readers/reports/Report_Tabella.h"

namespace letturisti {

// A reader chosen in the grid: terminal number and name as the grid shows them.
struct LetturistaScelto {
    QString numero, nome;
};

inline const QString TitoloProduttivita = QStringLiteral("Produttività per operatore Ente e periodo");
inline const QString TestoPeriodoProduttivita = QStringLiteral("Prego selezionare un periodo o mese o anno ");

// Whole minutes as the office reads them: "1 Ore e 15 Minuti" (hours truncated toward zero, so that
// -90 minutes read "-1 Ore e -30 Minuti").
QString OreEMinuti(qint64 minuti);

// "Trumela - Esploso per Operatore e periodo".
EsitoReport EsplosoOperatorePeriodo(const QList<LetturistaScelto> &letturisti, const PeriodoReport &p);
// "Trumela - Produttività Operatore per periodo".
EsitoReport ProduttivitaOperatorePeriodo(const QList<LetturistaScelto> &letturisti, const PeriodoReport &p);

} // namespace letturisti
