/*
 * The coordinate conversion step has an empty body: calling it changes nothing.
 */
#include "export/Report_Run.h"

namespace esportazione {

void GENERA_CONVERSIONE_COORDINATE(StatoGriglie &, const FileReport &) {}

} // namespace esportazione
