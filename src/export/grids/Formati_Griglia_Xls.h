#pragma once
// The last reshaping of a contract's spreadsheet output before it is saved: a few clients drop
// rows, move and cut columns, set captions and text columns or fix single characters; every other
// client's grid stays as the run filled it.

#include "export/grids/Griglia_Xls.h"

#include <QString>

namespace esportazione {

// Formattazioni_Griglia_xls: `appalto` is the contract id as text; nothing happens when it is not a
// number. The header row is row 0.
void Formattazioni_Griglia_xls(GrigliaXls &g, const QString &appalto);

} // namespace esportazione
