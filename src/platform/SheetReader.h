#pragma once
// What the .xlsx and .xls readers share: the reader interface behind platform::spreadsheet and the
// rules that turn stored values into the texts the program reads.

#include "platform/Spreadsheet.h"

#include <QDate>
#include <QTime>
#include <memory>

namespace platform::spreadsheet {

// Far beyond any client's delivery, well below what would exhaust a workstation: a file of a few
// kilobytes can otherwise ask for a full-width row a thousand times.
inline constexpr qint64 maxCellsPerSheet = 4'000'000;
// The message for a sheet past that limit.
QString tooManyCellsText(const QString &path);

class SheetReader {
public:
    virtual ~SheetReader() = default;
    virtual bool open(const QString &path) = 0;
    virtual QStringList sheetNames() const = 0;
    virtual bool read(int index, QList<CellRow> *rows) = 0;
    QString error;
};

std::unique_ptr<SheetReader> makeXlsxReader();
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
