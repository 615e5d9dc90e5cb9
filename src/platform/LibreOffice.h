#pragma once
// A file converted by LibreOffice (soffice, headless), with a profile of its own inside the work
// folder, never the user's: the .xls writer's last step, and the .xls reader's way through a workbook
// freexl cannot read.

#include <QString>

namespace platform::spreadsheet {

// Converts `source` into `workDir` with `filter` ("xls:MS Excel 97", "xlsx"): the converted file's
// path (the source's base name with the filter's extension), or empty with the reason in *error.
QString convertWithLibreOffice(const QString &source, const QString &filter, const QString &workDir, QString *error);

} // namespace platform::spreadsheet
