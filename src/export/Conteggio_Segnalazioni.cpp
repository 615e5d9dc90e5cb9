/*
 * Defines one report function with an empty body; calling it does nothing.
 */
#include "export/Report_Run.h"

namespace esportazione {

void GENERA_REPORT_CONTEGGIO_SEGNALAZIONI(StatoGriglie &, const FileReport &) {}

} // namespace esportazione
