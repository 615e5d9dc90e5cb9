// zux4-xls FILE [SHEET]: reads an .xls (BIFF) workbook with freexl and writes its sheet names and,
// when asked, the rows of one sheet (from 0) to standard output for the program's .xls reader. It
// runs as a process of its own, under a time and memory limit, because freexl falls on some damaged
// files: a crash here is a damaged file for the program, not the program's end. freexl tells dates by
// their cell format and gives them as ISO text; formula cells come back empty.
#include "platform/SheetReader.h"
#include "platform/XlsCifratura.h"
#include "platform/XlsHelper.h"

#include <QFile>
#include <cstdio>
#include <freexl.h>

namespace {

using namespace platform::spreadsheet;
using xls::Status;

// A password-protected .xlsx is a compound file holding an "EncryptedPackage" stream.
bool isEncryptedPackage(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString name = "EncryptedPackage";
    const QByteArray utf16(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
    return f.readAll().contains(utf16);
}

Cell isoDateCell(int type, const char *text)
{
    const QString iso = QString::fromUtf8(text);
    Cell c;
    c.type = CellType::Date;
    c.raw = iso;
    if (type == FREEXL_CELL_TIME) {
        c.text = dateTimeText(QDate(), QTime::fromString(iso, "HH:mm:ss"));
    } else {
        const QDate day = QDate::fromString(iso.left(10), "yyyy-MM-dd");
        const QTime time = type == FREEXL_CELL_DATETIME ? QTime::fromString(iso.mid(11), "HH:mm:ss") : QTime(0, 0);
        c.text = day.isValid() ? dateTimeText(day, time) : iso;
    }
    return c;
}

Cell cellFrom(const FreeXL_CellValue &v)
{
    Cell c;
    switch (v.type) {
    case FREEXL_CELL_INT:
        c.type = CellType::Number;
        c.text = c.raw = QString::number(v.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        c.type = CellType::Number;
        c.raw = QString::number(v.value.double_value, 'g', 17);
        c.text = numberText(v.value.double_value);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        c.type = CellType::Text;
        c.text = c.raw = QString::fromUtf8(v.value.text_value);
        break;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        c = isoDateCell(v.type, v.value.text_value);
        break;
    default:
        break;
    }
    if (c.text.isEmpty())
        c.type = CellType::Empty;
    return c;
}

struct Workbook {
    const void *handle = nullptr;
    ~Workbook()
    {
        if (handle)
            freexl_close(handle);
    }
};

Status sheetNames(Workbook &wb, const QString &path, QStringList *names)
{
    if (freexl_open(QFile::encodeName(path).constData(), &wb.handle) != FREEXL_OK)
        return isEncryptedPackage(path) ? Status::Password : Status::Damaged;
    unsigned int info = 0;
    // freexl may open a file and keep no workbook of it, for an encrypted one and for some plain ones
    // alike: the file's own FILEPASS record tells which.
    if (freexl_get_info(wb.handle, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK || info != FREEXL_BIFF_PLAIN) {
        QFile f(path);
        const bool encrypted =
            info == FREEXL_BIFF_OBFUSCATED || (f.open(QIODevice::ReadOnly) && xls::hasFilePass(f.readAll()));
        return encrypted ? Status::Password : Status::Unreadable;
    }
    unsigned int count = 0;
    if (freexl_get_info(wb.handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return Status::Damaged;
    for (unsigned int i = 0; i < count; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(wb.handle, static_cast<unsigned short>(i), &name) != FREEXL_OK)
            return Status::Damaged;
        *names << QString::fromUtf8(name);
    }
    return names->isEmpty() ? Status::NoSheets : Status::Ok;
}

// Row by row, so that the helper holds one row however large the sheet.
bool writeSheet(Workbook &wb, int index, xls::OutputWriter &out)
{
    unsigned int rowCount = 0;
    unsigned short colCount = 0;
    if (freexl_select_active_worksheet(wb.handle, static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(wb.handle, &rowCount, &colCount) != FREEXL_OK)
        return false;
    for (unsigned int r = 0; r < rowCount; ++r) {
        CellRow row;
        for (unsigned short col = 0; col < colCount; ++col) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(wb.handle, r, col, &v) != FREEXL_OK)
                return false;
            row.append(cellFrom(v));
        }
        out.row(row);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::fputs("uso: zux4-xls FILE [FOGLIO]\n", stderr);
        return 2;
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 2;
    xls::OutputWriter writer(&out);
    const QString path = QFile::decodeName(argv[1]);
    Workbook wb;
    QStringList names;
    Status status = sheetNames(wb, path, &names);
    bool ok = false;
    const int sheet = argc == 3 ? QString::fromLatin1(argv[2]).toInt(&ok) : -1;
    if (status == Status::Ok && argc == 3 && (!ok || sheet < 0 || sheet >= names.size()))
        status = Status::NoSuchSheet;
    writer.header(status, names);
    if (status == Status::Ok && argc == 3 && !writeSheet(wb, sheet, writer)) {
        out.flush();
        return 1; // the rows written so far are no whole output: the program reads the file as damaged
    }
    writer.end();
    return out.flush() ? 0 : 1;
}
