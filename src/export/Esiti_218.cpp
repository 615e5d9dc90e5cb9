/*
 * Both steps for the 218 outcomes have empty bodies, so calling them changes nothing.
 */
#include "export/Report_Run.h"

namespace esportazione {

void RIEMPI_REPORT_ESITI_218(StatoGriglie &, const RecordLettura &, const FileReport &) {}

void GENERA_EVENTUALE_FILE_ESITI_PREAVVISI(StatoGriglie &, const FileReport &) {}

} // namespace esportazione
