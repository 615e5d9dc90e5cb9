#pragma once
// Two reports of the readers' yield: per reader over a month (readings handled, read and not read,
// reply cards, days worked), and per terminal, locality and day on one work order (first and last
// time, minutes, readings done and not done, reply cards, average minutes per reading) with a total
// row per terminal.

#include "readers/reports/Report_Letturisti.h"
#include "readers/reports/Report_Tabella.h"

namespace letturisti {

// A month and a year chosen on the panel (month 0 January), as the period of the whole month; the
// refusal "Prego selezionare un mese ed un anno" (title "Report") without both.
esiti::Esito PeriodoMeseAnno(const FiltriPeriodo &f, PeriodoReport &p);

// "Dulm - Resa mensile letturista": `letturisti` the condition on le.terminale.
EsitoReport ResaMensileLetturista(const CondizioneSql &letturisti, const PeriodoReport &p);

// "Dulm - Attività letturisti" of the work order `progressivo`.
EsitoReport AttivitaLetturisti(qint64 progressivo);

} // namespace letturisti
