/*
 * Reads one sheet of a workbook as rows of cells or of trimmed texts, whichever of the two Excel
 * formats the file holds. Each call opens the file anew: openReader picks the reader, readFrom
 * fetches the rows and cuts the blank tail, and texts reduces cells to strings for readSheet. A
 * failure comes back as nullopt, or as an empty list from sheetNames, with the reason in `error`
 * when the caller passed one.
 */
#include "platform/SheetReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform::spreadsheet {

namespace {

// The reader for a file, chosen by its first bytes: a zip package is .xlsx, a compound file is .xls
// (or an encrypted .xlsx, which the .xls reader recognises). A client's ".xls" may well be an .xlsx.
std::unique_ptr<SheetReader> openReader(const QString &path, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QString("File inesistente o non leggibile: %1").arg(shown);
        return nullptr;
    }
    // Eight bytes cover the longer of the two signatures. A file too short to hold either matches
    // neither and gets the "danneggiato" message below.
    const QByteArray head = f.read(8);
    std::unique_ptr<SheetReader> reader;
    if (head.startsWith("PK\x03\x04"))
        reader = makeXlsxReader();
    else if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        reader = makeXlsReader();
    if (!reader) {
        if (error)
            *error = QString("Il file %1 è danneggiato o non è un foglio Excel").arg(shown);
        return nullptr;
    }
    // The reader keeps its own error text and is destroyed on return, so the text is copied out
    // first.
    if (!reader->open(path)) {
        if (error)
            *error = reader->error;
        return nullptr;
    }
    return reader;
}

// The index goes to the reader as given, without a range check here.
std::optional<QList<CellRow>> readFrom(SheetReader &reader, int index, QString *error)
{
    QList<CellRow> rows;
    if (!reader.read(index, &rows)) {
        if (error)
            *error = reader.error;
        return std::nullopt;
    }
    dropTrailingEmpties(rows);
    return rows;
}

std::optional<QList<QStringList>> texts(std::optional<QList<CellRow>> cells)
{
    // Passing nullopt on keeps a failed read distinct from an empty sheet, which gives an empty
    // list.
    if (!cells)
        return std::nullopt;
    QList<QStringList> out;
    out.reserve(cells->size());
    for (const CellRow &row : *cells) {
        QStringList line;
        line.reserve(row.size());
        // Trimming comes after the trailing empties were dropped, so a last cell holding only
        // spaces stays as an empty string: "A", "  " gives two entries.
        for (const Cell &c : row)
            line << c.text.trimmed();
        out << line;
    }
    return out;
}

} // namespace

QStringList sheetNames(const QString &path, QString *error)
{
    std::unique_ptr<SheetReader> reader = openReader(path, error);
    return reader ? reader->sheetNames() : QStringList();
}

std::optional<QList<CellRow>> readCells(const QString &path, int sheet, QString *error)
{
    std::unique_ptr<SheetReader> reader = openReader(path, error);
    return reader ? readFrom(*reader, sheet, error) : std::nullopt;
}

std::optional<QList<CellRow>> readCells(const QString &path, const QString &sheet, QString *error)
{
    std::unique_ptr<SheetReader> reader = openReader(path, error);
    if (!reader)
        return std::nullopt;
    const QStringList names = reader->sheetNames();
    // An exact match wins; only without one does the loop below take the first name that differs
    // in case alone.
    qsizetype index = names.indexOf(sheet);
    if (index < 0) // the spreadsheet programs match sheet names without regard to case
        for (qsizetype i = 0; i < names.size() && index < 0; ++i)
            if (names[i].compare(sheet, Qt::CaseInsensitive) == 0)
                index = i;
    if (index < 0) {
        if (error)
            *error = QString("Foglio %1 inesistente nel file %2").arg(sheet, QDir::toNativeSeparators(path));
        return std::nullopt;
    }
    return readFrom(*reader, int(index), error);
}

std::optional<QList<QStringList>> readSheet(const QString &path, int sheet, QString *error)
{
    return texts(readCells(path, sheet, error));
}

std::optional<QList<QStringList>> readSheet(const QString &path, const QString &sheet, QString *error)
{
    return texts(readCells(path, sheet, error));
}

} // namespace platform::spreadsheet
