/*
 * The additional files step has an empty body: calling it writes nothing.
 */
#include "export/Report_Run.h"

namespace esportazione {

void GENERA_EVENTUALI_FILE_AGGIUNTIVI(StatoGriglie &, const FileReport &) {}

} // namespace esportazione
