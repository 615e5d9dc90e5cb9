#include "export/Report_Run.h"

namespace esportazione {

void GENERA_REPORT_SAP(const FileReport &) {}

void GENERA_REPORT_ZOLP(const FileReport &) {}

} // namespace esportazione
