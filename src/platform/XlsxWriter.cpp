/*
 * Writes sheets of text to an .xlsx file through libxlsxwriter, deciding cell by cell whether a
 * text is stored as a number or as a string. writeXlsx() checks the destination, has a Workbook
 * write each sheet to a temporary file, closes it, and only then puts that file in the place of
 * the destination. Before a cell is written, storableText() drops what XML cannot hold,
 * storedNumber() chooses the kind of cell and escapeCell() encodes a string. writtenTexts()
 * repeats the same choices without a file, giving the texts to expect when the sheet is read back,
 * so the two paths must change together.
 */
#include "platform/Failures.h"
#include "platform/Paths.h"
#include "platform/SheetReader.h"
#include "platform/Spreadsheet.h"
#include "platform/WriteProbe.h"
#include "platform/WrittenCells.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <xlsxwriter.h>

namespace platform::spreadsheet {

namespace {

constexpr int maxRows = 1048576;
constexpr int maxColumns = 16384;
// Counted in UTF-16 units, as QString::size() gives them.
constexpr int maxCellText = 32767;

bool isHex(QChar c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "_x" and four hexadecimal digits from `at`: what a reader takes for an escaped character.
bool startsEscape(const QString &text, qsizetype at)
{
    // Six characters are needed: "_", "x" and four digits. The length is tested first, so the
    // indexes below stay inside the text. The closing underscore is not looked for, so "_x0041"
    // counts too.
    if (at + 6 > text.size() || text[at] != '_' || text[at + 1] != 'x')
        return false;
    for (qsizetype i = at + 2; i < at + 6; ++i)
        if (!isHex(text[i]))
            return false;
    return true;
}

// One line for the caller per cell changed, up to a limit; then how many more.
void warn(QStringList *warnings, const QString &line)
{
    constexpr int shown = 100;
    if (!warnings)
        return;
    if (warnings->size() < shown)
        *warnings << line;
    else if (warnings->size() == shown)
        *warnings << QStringLiteral("e altre celle ancora");
}

// A control character other than tab and line feed; CR too, which XML reads back as a line feed.
bool escapedControl(char16_t c)
{
    return c < 0x20 && c != '\t' && c != '\n';
}

// The text as stored in the sheet XML: control characters as "_xHHHH_", and an underscore that
// would begin such an escape as "_x005F_", so that a reader gives back exactly the text.
QString escapeCell(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A carriage return becomes "_x000D_", and the literal text "_x0041_" becomes
        // "_x005F_x0041_", which decodes to the original and not to "A". Only the digits are put
        // in upper case; the "x" has to stay small to be recognised.
        if (escapedControl(c) || (c == '_' && startsEscape(text, i)))
            out += "_x" + QString::number(c, 16).rightJustified(4, '0').toUpper() + '_';
        else
            out += text[i];
    }
    return out;
}

bool isHeader(const SheetData &sheet, qsizetype r)
{
    return (r == 0 && sheet.boldHeader) || sheet.boldRows.contains(int(r));
}

bool isTextCell(const SheetData &sheet, qsizetype r, qsizetype c)
{
    // Both ends of the rectangle are included, so one whose last row lies before its first matches
    // no cell.
    return sheet.textColumns.contains(int(c)) || (r >= sheet.textFirstRow && r <= sheet.textLastRow &&
                                                  c >= sheet.textFirstColumn && c <= sheet.textLastColumn);
}

// The text a reader shows for a number written from `text`: as typed, without the trailing zeros
// of its decimals, with a point.
QString shownAsTyped(const QString &text)
{
    // "1,50" gives "1.5" and "2,00" gives "2". The zeros are cut only after a point, so "100"
    // stays as it is.
    QString t = text.trimmed().replace(',', '.');
    if (t.contains('.')) {
        while (t.endsWith('0'))
            t.chop(1);
        if (t.endsWith('.'))
            t.chop(1);
    }
    return t;
}

// The number a cell is written as, or none for a text. A number is written only where every reader
// gets its value back: past 15 significant digits a spreadsheet keeps no more, so such a code
// ("12345678901234567890") stays the text it is.
std::optional<double> storedNumber(const SheetData &sheet, qsizetype r, qsizetype c, const QString &text)
{
    // Headers and text cells stay text even in a numeric column, whatever they look like.
    if (isHeader(sheet, r) || isTextCell(sheet, r, c) || !sheet.numericColumns.contains(int(c)))
        return std::nullopt;
    const std::optional<double> number = plainNumber(text);
    // Converts to a number and back, and accepts it only if the same digits return. "1,50" passes
    // as "1.5"; a code with more digits than a double keeps comes back changed and stays text.
    if (!number || numberText(*number) != shownAsTyped(text))
        return std::nullopt;
    return number;
}

// Owns the library's workbook for the time one file is written. The workbook is released once,
// either by close() on success or by the destructor when an earlier step failed.
class Workbook {
public:
    explicit Workbook(const QString &file)
    {
        lxw_workbook_options options = {};
        // The price of this mode is order: rows must be written from the top down, and a finished
        // row cannot be changed. addSheet() therefore writes values and formatting in a single
        // pass.
        options.constant_memory = LXW_TRUE; // rows go to disk as they are written: big exports stay small
        wb_ = workbook_new_opt(QFile::encodeName(file).constData(), &options);
    }
    ~Workbook()
    {
        if (!wb_)
            return;
        releaseEmptySheets();
        workbook_close(wb_); // only after a failure: the temporary file is then removed
    }
    bool ok() const { return wb_ != nullptr; }
    bool addSheet(const SheetData &sheet, int sheetIndex, QString *why, QStringList *warnings);
    bool close(QString *why)
    {
        releaseEmptySheets();
        const lxw_error rc = workbook_close(wb_);
        // workbook_close() frees the workbook even when it returns an error, so the pointer is
        // cleared at once and the destructor does not close it again.
        wb_ = nullptr;
        if (rc != LXW_NO_ERROR)
            *why = QString::fromUtf8(lxw_strerror(rc));
        return rc == LXW_NO_ERROR;
    }

private:
    // The library closes a sheet's file of rows only when it copies rows from it: a sheet without a
    // cell would keep the file open, and its space on disk, until the program ends.
    void releaseEmptySheets()
    {
        lxw_worksheet *ws = nullptr;
        LXW_FOREACH_WORKSHEET(ws, wb_)
        {
            // dim_rowmin starts at LXW_ROW_MAX and drops with the first cell written, so this
            // equality means no cell. The pointer is cleared after fclose() so that the library
            // does not use the closed file.
            if (ws->optimize_tmpfile && ws->dim_rowmin == LXW_ROW_MAX) {
                std::fclose(ws->optimize_tmpfile);
                ws->optimize_tmpfile = nullptr;
            }
        }
    }

    // The format of one cell, made once per combination; null for a cell that needs none.
    lxw_format *format(const SheetData &sheet, bool header, bool text, const SheetData::Fill *fill, int column,
                       bool number = false);

    lxw_workbook *wb_ = nullptr;
    // By the key built in format(). The formats belong to the workbook and go with it; sheets with
    // the same settings share them.
    QHash<QString, lxw_format *> formats_;
};

lxw_format *Workbook::format(const SheetData &sheet, bool header, bool text, const SheetData::Fill *fill, int column,
                             bool number)
{
    const SheetData::Align align = sheet.columnAlign.value(column, SheetData::Align::Default);
    const QString numberFormat = number ? sheet.numberFormats.value(column) : QString();
    // A property that affects the format has to appear both here and in the key below: left out
    // here, a cell with only that property would get no format; left out of the key, it would get
    // the format of another combination.
    const bool plain = !header && !text && !fill && align == SheetData::Align::Default && sheet.fontName.isEmpty() &&
                       sheet.fontSize <= 0 && !sheet.borders && numberFormat.isEmpty();
    if (plain)
        return nullptr;
    // -1 stands for no colour, so that black, which is 0, remains a colour of its own. The fill in
    // the key follows the same rule.
    const qint64 headerColour = header && sheet.headerColour ? qint64(*sheet.headerColour) : -1;
    const QString key = QString("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                            .arg(header)
                            .arg(text)
                            .arg(fill ? qint64(fill->rgb) : -1)
                            .arg(int(align))
                            .arg(sheet.fontName)
                            .arg(sheet.fontSize)
                            .arg(sheet.borders)
                            .arg(numberFormat)
                            .arg(headerColour);
    if (lxw_format *f = formats_.value(key))
        return f;
    lxw_format *f = workbook_add_format(wb_);
    if (header)
        format_set_bold(f);
    if (text)
        format_set_num_format_index(f, 49); // the built-in text format "@"
    if (!numberFormat.isEmpty())
        format_set_num_format(f, numberFormat.toUtf8().constData());
    if (fill) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, lxw_color_t(fill->rgb));
    }
    switch (align) {
    case SheetData::Align::Left:
        format_set_align(f, LXW_ALIGN_LEFT);
        break;
    case SheetData::Align::Centre:
        format_set_align(f, LXW_ALIGN_CENTER);
        break;
    case SheetData::Align::Right:
        format_set_align(f, LXW_ALIGN_RIGHT);
        break;
    case SheetData::Align::Default:
        break;
    }
    if (!sheet.fontName.isEmpty()) {
        format_set_font_name(f, sheet.fontName.toUtf8().constData());
        format_set_font_color(f, LXW_COLOR_BLACK);
    }
    // Set after the font's black, which would otherwise replace the header's colour.
    if (headerColour >= 0)
        format_set_font_color(f, lxw_color_t(headerColour));
    if (sheet.fontSize > 0)
        format_set_font_size(f, sheet.fontSize);
    if (sheet.borders) {
        format_set_border(f, LXW_BORDER_THIN);
        format_set_border_color(f, LXW_COLOR_BLACK);
    }
    formats_.insert(key, f);
    return f;
}

bool Workbook::addSheet(const SheetData &sheet, int sheetIndex, QString *why, QStringList *warnings)
{
    const QByteArray name = sheet.name.toUtf8();
    // An empty name is not checked: it is passed on as null and the library numbers the sheet
    // itself. The check also refuses a name already used in this workbook.
    if (!sheet.name.isEmpty() && workbook_validate_sheet_name(wb_, name.constData()) != LXW_NO_ERROR) {
        *why = QString("nome di foglio non valido: %1").arg(sheet.name);
        return false;
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb_, sheet.name.isEmpty() ? nullptr : name.constData());
    if (!ws) {
        *why = QString("impossibile aggiungere il foglio %1").arg(sheet.name);
        return false;
    }
    if (sheet.rows.size() > maxRows) {
        *why = QString("troppe righe per un foglio (%1)").arg(sheet.rows.size());
        return false;
    }
    const bool anyText = !sheet.textColumns.isEmpty() || sheet.textLastRow >= sheet.textFirstRow;
    // A width of zero or less leaves the column at its default.
    for (qsizetype c = 0; c < sheet.columnWidths.size() && c < maxColumns; ++c)
        if (sheet.columnWidths[c] > 0)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), sheet.columnWidths[c], nullptr);
    auto fillOf = [&sheet](qsizetype r, qsizetype c) -> const SheetData::Fill * {
        const SheetData::Fill *found = nullptr;
        for (const SheetData::Fill &f : sheet.fills)
            if (r >= f.firstRow && r <= f.lastRow && c >= f.firstColumn && c <= f.lastColumn)
                found = &f; // a later block over an earlier one
        return found;
    };
    // Text areas and fills can reach below the data: with 3 rows of data and a fill down to row
    // index 9, the loop runs from 0 to 9 and the rows after the data have only formatting.
    qsizetype lastRow = qMax<qsizetype>(sheet.rows.size() - 1, anyText ? sheet.textLastRow : -1);
    for (const SheetData::Fill &f : sheet.fills)
        lastRow = qMax<qsizetype>(lastRow, f.lastRow);
    for (qsizetype r = 0; r <= lastRow; ++r) {
        // A shared empty row for the rows past the data; both branches are lasting objects, so the
        // reference binds without a copy.
        static const QStringList none;
        const QStringList &row = r < sheet.rows.size() ? sheet.rows[r] : none;
        const bool header = isHeader(sheet, r);
        // The same idea across: a row of 2 cells inside a text area that ends at column 4 is
        // written from 0 to 4.
        qsizetype lastColumn = qMax<qsizetype>(
            row.size() - 1, r >= sheet.textFirstRow && r <= sheet.textLastRow ? sheet.textLastColumn : -1);
        for (const SheetData::Fill &f : sheet.fills)
            if (r >= f.firstRow && r <= f.lastRow)
                lastColumn = qMax<qsizetype>(lastColumn, f.lastColumn);
        for (qsizetype c = 0; c <= lastColumn; ++c) {
            if (c >= maxColumns) {
                *why = QString("troppe colonne alla riga %1").arg(r + 1);
                return false;
            }
            const bool asText = anyText && isTextCell(sheet, r, c);
            const SheetData::Fill *fill = fillOf(r, c);
            // The format without the column's number format, which is added only once the text has
            // proved to be a number.
            lxw_format *format = this->format(sheet, header, asText, fill, int(c));
            const QString given = c < row.size() ? row[c] : QString();
            const QString text = storableText(given);
            // storableText() only removes, so the difference in size is the number of UTF-16 units
            // dropped.
            if (text.size() != given.size())
                warn(warnings, QString("foglio %1, riga %2, colonna %3: %4 caratteri che un foglio Excel non "
                                       "può contenere tolti")
                                   .arg(sheet.name.isEmpty() ? QString::number(sheetIndex + 1) : sheet.name)
                                   .arg(r + 1)
                                   .arg(c + 1)
                                   .arg(given.size() - text.size()));
            if (text.isEmpty()) {
                // Formatting (constant-memory mode writes rows in order only).
                if ((asText || fill || sheet.borders) && format &&
                    worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), format) != LXW_NO_ERROR) {
                    *why = QString("impossibile formattare la cella (riga %1, colonna %2)").arg(r + 1).arg(c + 1);
                    return false;
                }
                // An empty cell without a text format, fill or border is left out of the file,
                // even in a bold row or a sheet with its own font.
                continue;
            }
            if (text.size() > maxCellText) {
                *why = QString("testo troppo lungo per una cella (riga %1, colonna %2)").arg(r + 1).arg(c + 1);
                return false;
            }
            const std::optional<double> number = storedNumber(sheet, r, c, text);
            // A text in the same column keeps the format chosen above, so the number format does
            // not reach it.
            if (number && sheet.numberFormats.contains(int(c)))
                format = this->format(sheet, header, asText, fill, int(c), true);
            // The temporary UTF-8 bytes live until the end of this statement, long enough for the
            // call that reads them.
            const lxw_error rc = number ? worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *number, format)
                                        : worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c),
                                                                 escapeCell(text).toUtf8().constData(), format);
            if (rc != LXW_NO_ERROR) {
                *why = QString::fromUtf8(lxw_strerror(rc));
                return false;
            }
        }
    }
    return true;
}

} // namespace

QString storableText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is copied whole and the index moves past both halves. A half without
        // its partner falls to the next test and is dropped, as are NUL, 0xFFFE and 0xFFFF. Other
        // control characters are kept, since escapeCell() can store them.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c.unicode() != 0 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF && !c.isSurrogate()) {
            out += c;
        }
    }
    return out;
}

std::optional<double> plainNumber(const QString &text)
{
    // Accepts "0,5", "-12.30" and "100", but not "007", "+5", "1e5" or "1.000,5". Refusing leading
    // zeros keeps codes such as "007" as text. A single separator is read as the decimal one, so
    // "1.000" is 1.
    static const QRegularExpression number("^-?(0|[1-9][0-9]*)([.,][0-9]+)?$");
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    return QString(t).replace(',', '.').toDouble();
}

QList<QStringList> writtenTexts(const SheetData &sheet)
{
    QList<QStringList> rows;
    rows.reserve(sheet.rows.size());
    for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
        QStringList row;
        row.reserve(sheet.rows[r].size());
        for (qsizetype c = 0; c < sheet.rows[r].size(); ++c) {
            const QString text = storableText(sheet.rows[r][c]);
            // The choice addSheet() makes for the same cell: in a numeric column "1,50" gives
            // "1.5". Escapes do not show here because reading undoes them.
            const std::optional<double> number = text.isEmpty() ? std::nullopt : storedNumber(sheet, r, c, text);
            row << (number ? numberText(*number) : text);
        }
        // Trailing empty cells and rows carry no text, even where addSheet() writes formatting for
        // them, so they are cut; empty ones in the middle stay, to keep the positions.
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
        rows << row;
    }
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

Outcome writeXlsx(const QString &path, const QList<SheetData> &sheets, QString *error, QStringList *warnings)
{
    const writeprobe::Writer writer(path, "writeXlsx");
    const QString shown = QDir::toNativeSeparators(path);
    // Empty as long as nothing has failed: each step below runs only then, and the first reason
    // found is the one reported.
    QString why;
    if (sheets.isEmpty())
        why = "nessun foglio da scrivere";
    else if (!QFileInfo(path).absoluteDir().exists())
        why = "cartella inesistente";
    const QString temp = paths::temporaryBeside(path);
    // The block ends the Workbook's life before the file is looked for, replaced or removed,
    // because its destructor may still be closing that file after a failed sheet.
    if (why.isEmpty()) {
        Workbook wb(temp);
        if (!wb.ok())
            why = "impossibile creare il file";
        for (qsizetype i = 0; i < sheets.size(); ++i)
            if (why.isEmpty() && !wb.addSheet(sheets[i], int(i), &why, warnings))
                break;
        if (why.isEmpty())
            wb.close(&why);
    }
    if (why.isEmpty() && !QFile::exists(temp))
        why = "impossibile creare il file";
    // replaceFile() may fail without giving a reason, and an empty one would pass for success
    // below, so a general text is put in.
    if (why.isEmpty() && !paths::replaceFile(temp, path, &why) && why.isEmpty())
        why = "impossibile sostituire il file";
    if (why.isEmpty())
        return true;
    // Reached on every failure, even before a temporary file exists. Up to the replacement nothing
    // above writes to the destination itself, so an earlier failure leaves the old file as it was.
    QFile::remove(temp);
    const QString text = QString("Impossibile scrivere il foglio Excel %1: %2").arg(shown, why);
    if (error)
        *error = text;
    // Reported even when the caller passed no place for the error text.
    failures::report(text);
    return false;
}

} // namespace platform::spreadsheet
