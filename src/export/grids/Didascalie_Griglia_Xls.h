#pragma once
// The captions that some clients' result workbooks carry over the columns the export filled (and,
// for two of them, the number of columns the workbook keeps), written just before it is saved.

#include "export/grids/Griglia_Xls.h"

#include <QString>

namespace esportazione {

// `chiave`: the upper-cased client name; `azienda`: the installation code.
void DidascalieGrigliaXls(GrigliaXls &g, const QString &chiave, const QString &azienda);

} // namespace esportazione
