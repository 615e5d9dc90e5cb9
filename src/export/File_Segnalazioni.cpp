/*
 * The reports file step has an empty body: calling it writes nothing.
 */
#include "export/Report_Run.h"

namespace esportazione {

void GENERA_EVENTUALE_FILE_SEGNALAZIONI(StatoGriglie &, const FileReport &) {}

} // namespace esportazione
