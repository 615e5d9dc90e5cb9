#include "platform/LibreOffice.h"
#include "platform/Spreadsheet.h"
#include "platform/WriteProbe.h"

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
    return false;
}

// Excel 97 holds 65,536 rows of 256 columns; LibreOffice drops whatever lies past that and still
// reports success, so a sheet that does not fit is refused before it is converted.
constexpr qsizetype maxXlsRows = 65536;
constexpr qsizetype maxXlsColumns = 256;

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

} // namespace

bool writeXls(const QString &path, const QList<SheetData> &sheets, QString *error, QStringList *warnings)
{
    const writeprobe::Writer writer(path, "writeXls");
    const QFileInfo target(path);
    if (const QString why = oltreIlimiti(sheets); !why.isEmpty())
        return fail(error, "impossibile scrivere " + path + ": " + why);
    // Work inside a private folder beside the target, so that the final rename stays on one disk;
    // LibreOffice also gets a profile of its own there, never the user's.
    QTemporaryDir work(QDir(target.absolutePath()).filePath(".xls-XXXXXX"));
    if (!work.isValid())
        return fail(error, "cartella temporanea non creata accanto a " + path + ": " + work.errorString());
    const QString xlsx = QDir(work.path()).filePath("workbook.xlsx");
    if (!writeXlsx(xlsx, sheets, error, warnings))
        return false;
    QString why;
    const QString converted = convertWithLibreOffice(xlsx, "xls:MS Excel 97", work.path(), &why);
    if (converted.isEmpty())
        return fail(error, "conversione in .xls non riuscita: " + why);
    QFile::remove(path);
    if (!QFile::rename(converted, path))
        return fail(error, "impossibile scrivere " + path);
    return true;
}

bool writeWorkbook(const QString &path, const QList<SheetData> &sheets, QString *error, QStringList *warnings)
{
    const writeprobe::Writer writer(path, "writeWorkbook");
    return path.endsWith(".xls", Qt::CaseInsensitive) ? writeXls(path, sheets, error, warnings)
                                                      : writeXlsx(path, sheets, error, warnings);
}

} // namespace platform::spreadsheet
