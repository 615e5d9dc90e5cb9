#pragma once
// What a reader gets back from a sheet as the .xlsx writer stores it: each cell's text, a number as
// the readers show it (numberText), trailing empty cells and rows left out. The .xls writer checks
// the workbook LibreOffice made against it.

#include "platform/Spreadsheet.h"

namespace platform::spreadsheet {

QList<QStringList> writtenTexts(const SheetData &sheet);

} // namespace platform::spreadsheet
