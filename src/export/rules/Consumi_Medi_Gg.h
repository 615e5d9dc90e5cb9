#pragma once
// The daily consumption table of water service points (`consumi_medi_gg`): the last four reading
// periods of each point with their mean daily consumption, moved one period on by every export of
// a new reading of the point, and the current mean over them.

#include "export/records/Record_Lettura.h"
#include "shared/readings/Consumi_Periodo.h"

#include <QString>

namespace esportazione::regole {

using consumi::PassoConsumi;
using consumi::PeriodoConsumo;
using consumi::ProDie;

// What a water reading does to the table.
PassoConsumi PassoDaLettura(const RecordLettura &l);

// Writes the step into the table (branch database); false after a failed statement.
bool ApplicaPasso(const PassoConsumi &passo);

} // namespace esportazione::regole
