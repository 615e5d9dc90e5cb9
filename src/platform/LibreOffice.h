#pragma once
// A file converted by LibreOffice (soffice, headless), with a profile of its own inside the work
// folder, never the user's: the .xls writer's last step, and the .xls reader's way through a workbook
// freexl cannot read. The conversion runs off the window's thread under the program's busy window,
// from which the user may stop it; at its time limit, at a stop or at its end, LibreOffice's every
// process is ended (the launcher leaves the work to a soffice.bin of its own). LibreOffice runs in the
// work folder and is handed paths relative to it, so that no folder's name is read as an address.

#include <QString>

namespace platform::spreadsheet {

// The address space LibreOffice may take: three quarters of the machine's memory, never less than
// the .xls helper's 2 GiB. The largest Excel 97 sheet (65,536 rows of 256 short texts) takes it about
// 9 GiB, one of 40 columns 2.5 GiB; a runaway conversion takes no more than the machine can give.
qint64 defaultLibreOfficeMemory();

struct LibreOfficeLimits {
    QString program = QStringLiteral("soffice");
    int timeoutMs = 120000;
    qint64 memoryBytes = defaultLibreOfficeMemory();
    bool allowed = true; // false: every conversion is refused (the fuzz targets read without it)
};
// The limits every conversion takes; tests shorten them.
LibreOfficeLimits &libreOfficeLimits();

// Converts `source` into `workDir` with `filter` ("xls:MS Excel 97", "xlsx"): the converted file's
// path (the source's base name with the filter's extension), or empty with the reason in *error, in
// the program's words; what LibreOffice itself said goes to the program log.
QString convertWithLibreOffice(const QString &source, const QString &filter, const QString &workDir, QString *error);

} // namespace platform::spreadsheet
