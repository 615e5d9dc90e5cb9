#pragma once
// The yield of one client's shipped readings over a period, per accessibility class and work order:
// the readings by first outcome code in nineteen fixed code columns, their total, and RESA, the
// share of readings without one of the eight codes the client does not pay for.

#include "readers/reports/Report_Letturisti.h"
#include "readers/reports/Report_Tabella.h"

namespace letturisti {

inline const QString TitoloResaLetture = QStringLiteral("Report per Segnalazione");
// The client of "TIBO - Resa letture".
inline constexpr qint64 EnteResaLetture = 2;

// "TIBO - Resa letture": the shipped readings of client `ente` whose reading date lies in the period.
EsitoReport ResaLetture(const PeriodoReport &p, qint64 ente = EnteResaLetture);
// The same over every client's readings in any state.
EsitoReport ResaLettureSenzaFiltri(const PeriodoReport &p);

} // namespace letturisti
