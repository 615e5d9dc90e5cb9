#pragma once
// Spreadsheets without a spreadsheet program: .xlsx written with libxlsxwriter, .xlsx read by our own
// reader over libzip and QXmlStreamReader, .xls (BIFF) read with freexl. Both readers give the same
// shape: the rows of a sheet, each a list of cells that keep their column positions.

#include "platform/Outcome.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::spreadsheet {

enum class CellType { Empty, Text, Number, Bool, Date, Error };

struct Cell {
    CellType type = CellType::Empty;
    // What the program reads: numbers without a spurious ".0" ("12", "12.5"), dates "dd/MM/yyyy" with
    // " HH:mm:ss" when the time is not midnight (a time alone "HH:mm:ss"), booleans "VERO"/"FALSO".
    QString text;
    // As stored: the number in C notation ("45366", "12.5", "1.5E-3"), "1"/"0" for booleans.
    QString raw;
};
using CellRow = QList<Cell>;

// The sheet names in workbook order; empty with `error` set when the file cannot be read.
QStringList sheetNames(const QString &path, QString *error = nullptr);

// Every row of a sheet, by index (from 0) or by name. Rows and cells keep their positions (a row with
// cells in A and C has an empty cell for B; rows missing between two rows are empty rows); trailing
// empty cells and rows are dropped. The kind of file is told by its content, not its extension.
std::optional<QList<CellRow>> readCells(const QString &path, int sheet, QString *error = nullptr);
std::optional<QList<CellRow>> readCells(const QString &path, const QString &sheet, QString *error = nullptr);

// The same as rows of trimmed cell texts.
std::optional<QList<QStringList>> readSheet(const QString &path, int sheet, QString *error = nullptr);
std::optional<QList<QStringList>> readSheet(const QString &path, const QString &sheet, QString *error = nullptr);

struct SheetData {
    QString name; // empty: "Sheet1", "Sheet2", ...
    QList<QStringList> rows;
    bool boldHeader = false;    // the first row in bold
    QList<double> columnWidths; // in characters; 0 keeps the default width
    // Cells of these columns holding a plain number ("12", "-3.5", "12,5") are written as numbers;
    // a code with leading zeros ("00123") or of more than 15 significant digits stays text. Every
    // other cell is text.
    QSet<int> numericColumns;
    // Cells of these columns carry the text number format ("@"), so that the spreadsheet keeps
    // codes with leading zeros as they are when the cell is edited.
    QSet<int> textColumns;
    // A block of cells (rows and columns from 0, ends included) formatted as text, blank cells too.
    int textFirstRow = 0, textFirstColumn = 0, textLastRow = -1, textLastColumn = -1;

    // Appearance: every cell in this font (empty: the default) and size (0: the default), with a thin
    // black border on every side when `borders`; blocks of cells (ends included) on a background
    // colour (0xRRGGBB); the horizontal alignment of some columns.
    QString fontName = {};
    double fontSize = 0;
    bool borders = false;
    struct Fill {
        int firstRow = 0, firstColumn = 0, lastRow = -1, lastColumn = -1;
        quint32 rgb = 0xFFFFFF;
    };
    QList<Fill> fills = {};
    enum class Align { Default, Left, Centre, Right };
    QHash<int, Align> columnAlign = {};
    // The number format of a numeric column's numbers ("#,##0").
    QHash<int, QString> numberFormats = {};
    // Further rows in bold (from 0), besides the header.
    QSet<int> boldRows = {};
    // The font colour (0xRRGGBB) of the bold header and rows; none: the font's own.
    std::optional<quint32> headerColour = std::nullopt;
};

// The text a cell can hold: without the characters no XML file can carry (NUL, U+FFFE, U+FFFF, a
// lone surrogate). The writer stores every other character so that reading the workbook back gives
// the text unchanged.
QString storableText(const QString &text);

// A plain number in C or Italian notation ("12", "-3.5", "12,5"); a code with leading zeros is none.
std::optional<double> plainNumber(const QString &text);

// Writes a workbook into a temporary file beside `path`, renamed onto it once complete. A cell with
// characters no workbook can hold is written without them, with a line in `warnings` naming it.
Outcome writeXlsx(const QString &path, const QList<SheetData> &sheets, QString *error = nullptr,
                  QStringList *warnings = nullptr);

// A real Excel 97 (BIFF) workbook, for peers that read no other kind: the sheets written as .xlsx,
// converted by LibreOffice headless (soffice, package libreoffice-calc-nogui), read back and renamed
// onto `path` once it holds every text it was given (a line break as a line feed). Fails, with
// `error`, when LibreOffice is missing, does not convert in time, is stopped by the user, or keeps
// a text only in part.
Outcome writeXls(const QString &path, const QList<SheetData> &sheets, QString *error = nullptr,
                 QStringList *warnings = nullptr);
// The name a user asked for a workbook, as written: kept when it ends with ".xls" or ".xlsx" (any
// case), else with ".xlsx" added.
QString workbookPath(const QString &asked);
// Which of the two a path asks for: ".xls" (any case) is BIFF, anything else .xlsx.
Outcome writeWorkbook(const QString &path, const QList<SheetData> &sheets, QString *error = nullptr,
                      QStringList *warnings = nullptr);

} // namespace platform::spreadsheet
