#pragma once
// What the .xlsx and .xls readers share: the reader interface behind platform::spreadsheet and the
// rules that turn stored values into the texts the program reads.

#include "platform/Spreadsheet.h"

#include <QDate>
#include <QTime>
#include <memory>

namespace platform::spreadsheet {

// The cells an .xlsx sheet may hold: far beyond any client's delivery, well below what would
// exhaust a workstation: a file of a few kilobytes can otherwise ask for a full-width row a thousand
// times.
inline constexpr qint64 maxCellsPerSheet = 4'000'000;
// An .xls sheet holds at most 65,536 rows of 256 columns: the writer refuses more before it writes,
// and the reader reads every sheet the format can hold, the program's own among them.
inline constexpr qsizetype maxXlsRows = 65536;
inline constexpr qsizetype maxXlsColumns = 256;
inline constexpr qint64 maxXlsCells = qint64(maxXlsRows) * maxXlsColumns;
// The message for a sheet past a limit.
QString tooManyCellsText(const QString &path, qint64 maxCells);

class SheetReader {
public:
    virtual ~SheetReader() = default;
    virtual bool open(const QString &path) = 0;
    virtual QStringList sheetNames() const = 0;
    virtual bool read(int index, QList<CellRow> *rows) = 0;
    QString error;
};

// `maxCells`: the cells a sheet may hold; an .xlsx that LibreOffice made of an .xls takes the .xls's.
std::unique_ptr<SheetReader> makeXlsxReader(qint64 maxCells = maxCellsPerSheet);
std::unique_ptr<SheetReader> makeXlsReader();

// A number as text: at most 15 significant digits (as the spreadsheet shows it), no exponent, no
// trailing zeros: 12 -> "12", 12.5 -> "12.5", 0.1 + 0.2 -> "0.3".
QString numberText(double value);
// "dd/MM/yyyy", "dd/MM/yyyy HH:mm:ss" or, without a day, "HH:mm:ss".
QString dateTimeText(const QDate &day, const QTime &time);
// A date serial number of the 1900 (or 1904) date system as dateTimeText gives it.
QString serialDateText(double serial, bool date1904);
// True when a number format shows a date or a time: built-in ids 14-22 and 45-47, or a format code
// with day, month, year, hour or second parts outside quoted text.
bool isDateFormat(int numFmtId, const QString &formatCode);
// Drops the empty cells at the end of each row and the empty rows at the end of the sheet.
void dropTrailingEmpties(QList<CellRow> &rows);

} // namespace platform::spreadsheet
