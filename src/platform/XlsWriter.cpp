#include "platform/Failures.h"
#include "platform/LibreOffice.h"
#include "platform/Paths.h"
#include "platform/RunFolders.h"
#include "platform/SheetReader.h"
#include "platform/Spreadsheet.h"
#include "platform/WriteProbe.h"
#include "platform/WrittenCells.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace platform::spreadsheet {

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    failures::report(text);
    return false;
}

// LibreOffice drops whatever lies past an Excel 97 sheet's rows and columns and still reports
// success, so a sheet that does not fit is refused before it is converted.
QString oltreIlimiti(const QList<SheetData> &sheets)
{
    for (const SheetData &sheet : sheets) {
        const QString name = sheet.name.isEmpty() ? QString("senza nome") : sheet.name;
        if (sheet.rows.size() > maxXlsRows)
            return QString("il foglio %1 ha %2 righe, un file .xls ne contiene al massimo %3")
                .arg(name)
                .arg(sheet.rows.size())
                .arg(maxXlsRows);
        for (const QStringList &row : sheet.rows)
            if (row.size() > maxXlsColumns)
                return QString("il foglio %1 ha %2 colonne, un file .xls ne contiene al massimo %3")
                    .arg(name)
                    .arg(row.size())
                    .arg(maxXlsColumns);
    }
    return {};
}

// "A1" for row and column from 0.
QString cellName(qsizetype row, qsizetype column)
{
    QString letters;
    for (qsizetype c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + char16_t((c - 1) % 26)));
    return letters + QString::number(row + 1);
}

// Every line break as a line feed alone, before the workbook is made: LibreOffice keeps a carriage
// return in the .xls it makes, and turns it into a line feed only where it reads one back, so the
// value read would depend on the way it is read.
QList<SheetData> withLineFeeds(QList<SheetData> sheets)
{
    for (SheetData &sheet : sheets)
        for (QStringList &row : sheet.rows)
            for (QString &text : row)
                if (text.contains(u'\r'))
                    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    return sheets;
}

// The converted workbook read back against what was asked: LibreOffice keeps some texts only in
// part (a line past 16,367 characters in a cell that holds a line break is split) and says nothing.
// Empty when every sheet holds what was given; else the first difference, in the user's words.
QString verify(const QString &xls, const QList<SheetData> &sheets)
{
    std::unique_ptr<SheetReader> reader = makeXlsReader();
    if (!reader->open(xls))
        return "il file convertito non si rilegge per la verifica: " + reader->error;
    if (reader->sheetNames().size() != sheets.size())
        return QString("il file convertito ha %1 fogli invece di %2")
            .arg(reader->sheetNames().size())
            .arg(sheets.size());
    for (qsizetype s = 0; s < sheets.size(); ++s) {
        const QString name = sheets[s].name.isEmpty() ? QString("Sheet%1").arg(s + 1) : sheets[s].name;
        if (reader->sheetNames()[s] != name)
            return QString("il foglio %1 ha preso il nome %2").arg(name, reader->sheetNames()[s]);
        QList<CellRow> read;
        if (!reader->read(int(s), &read))
            return "il file convertito non si rilegge per la verifica: " + reader->error;
        const QList<QStringList> expected = writtenTexts(sheets[s]);
        const qsizetype rows = qMax(expected.size(), read.size());
        for (qsizetype r = 0; r < rows; ++r) {
            const QStringList want = expected.value(r);
            const CellRow got = read.value(r);
            for (qsizetype c = 0; c < qMax(want.size(), got.size()); ++c)
                if (got.value(c).text != want.value(c))
                    return QString("il testo della cella %1 del foglio %2 non si conserva in un file Excel 97: "
                                   "accorciarlo, o scrivere il foglio come .xlsx")
                        .arg(cellName(r, c), name);
        }
    }
    return {};
}

} // namespace

Outcome writeXls(const QString &path, const QList<SheetData> &sheets, QString *error, QStringList *warnings)
{
    const writeprobe::Writer writer(path, "writeXls");
    const QFileInfo target(path);
    if (const QString why = oltreIlimiti(sheets); !why.isEmpty())
        return fail(error, "impossibile scrivere " + path + ": " + why);
    // Work inside a private temporary folder, away from the client's folder: a conversion cut short
    // (the program killed) leaves nothing there. LibreOffice also gets a profile of its own there,
    // never the user's.
    QTemporaryDir work(runFolderTemplate("xls", QDir::tempPath()));
    if (!work.isValid())
        return fail(error, "cartella temporanea non creata per scrivere " + path + ": " + work.errorString());
    const QString xlsx = QDir(work.path()).filePath("workbook.xlsx");
    const QList<SheetData> written = withLineFeeds(sheets);
    if (!writeXlsx(xlsx, written, error, warnings))
        return false;
    QString why;
    const QString converted = convertWithLibreOffice(xlsx, "xls:MS Excel 97", work.path(), &why);
    if (converted.isEmpty())
        return fail(error, "impossibile scrivere " + path + ": conversione in .xls non riuscita: " + why);
    if (const QString lost = verify(converted, written); !lost.isEmpty())
        return fail(error, "impossibile scrivere " + path + ": " + lost);
    if (!paths::publishFile(converted, path, &why))
        return fail(error, "impossibile scrivere " + path + (why.isEmpty() ? QString() : ": " + why));
    return true;
}

QString workbookPath(const QString &asked)
{
    if (asked.endsWith(".xls", Qt::CaseInsensitive) || asked.endsWith(".xlsx", Qt::CaseInsensitive))
        return asked;
    return asked + ".xlsx";
}

Outcome writeWorkbook(const QString &path, const QList<SheetData> &sheets, QString *error, QStringList *warnings)
{
    const writeprobe::Writer writer(path, "writeWorkbook");
    return path.endsWith(".xls", Qt::CaseInsensitive) ? writeXls(path, sheets, error, warnings)
                                                      : writeXlsx(path, sheets, error, warnings);
}

} // namespace platform::spreadsheet
