#pragma once
// The work-completion statement of one client: every reading of the client read or shipped in the
// period, with its state, reader, work order, service point, date and time, accessibility, the
// description of its first note, and the replacement cause and material the terminal recorded.

#include "readers/reports/Report_Letturisti.h"
#include "readers/reports/Report_Tabella.h"

namespace letturisti {

// The statement of client `ente`; `presente` false when no period was chosen (nothing is then in it).
EsitoReport ConsuntivazioneEnte(qint64 ente, const PeriodoReport &p, bool presente);

} // namespace letturisti
