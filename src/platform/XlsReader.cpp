// The .xls (BIFF) reader over freexl. freexl tells dates by their cell format and gives them as ISO
// text; formula cells come back empty (freexl reads no formula results).
#include "platform/SheetReader.h"

#include <QDir>
#include <QFile>
#include <freexl.h>

namespace platform::spreadsheet {

namespace {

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

class XlsReader : public SheetReader {
public:
    ~XlsReader() override
    {
        if (handle_)
            freexl_close(handle_);
    }
    bool open(const QString &path) override;
    QStringList sheetNames() const override { return names_; }
    bool read(int index, QList<CellRow> *rows) override;

private:
    bool fail(const QString &text)
    {
        error = text;
        return false;
    }
    bool damaged() { return fail(QString("Il file %1 è danneggiato o non è un foglio Excel").arg(shown())); }
    QString shown() const { return QDir::toNativeSeparators(path_); }

    const void *handle_ = nullptr;
    QString path_;
    QStringList names_;
};

bool XlsReader::open(const QString &path)
{
    path_ = path;
    const int rc = freexl_open(QFile::encodeName(path).constData(), &handle_);
    if (rc != FREEXL_OK) {
        if (handle_)
            freexl_close(handle_);
        handle_ = nullptr;
        if (isEncryptedPackage(path))
            return fail(QString("Il file %1 è protetto da password").arg(shown()));
        return damaged();
    }
    unsigned int info = 0;
    // An encrypted workbook stops freexl at its password record, before it can say "plain".
    if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK || info != FREEXL_BIFF_PLAIN)
        return fail(QString("Il file %1 è protetto da password").arg(shown()));
    unsigned int count = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return damaged();
    for (unsigned int i = 0; i < count; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name) != FREEXL_OK)
            return damaged();
        names_ << QString::fromUtf8(name);
    }
    if (names_.isEmpty())
        return fail(QString("Il file %1 non contiene fogli").arg(shown()));
    return true;
}

bool XlsReader::read(int index, QList<CellRow> *rows)
{
    rows->clear();
    if (index < 0 || index >= names_.size())
        return fail(QString("Foglio %1 inesistente nel file %2").arg(index + 1).arg(shown()));
    unsigned int rowCount = 0;
    unsigned short colCount = 0;
    if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle_, &rowCount, &colCount) != FREEXL_OK)
        return damaged();
    rows->reserve(int(rowCount));
    for (unsigned int r = 0; r < rowCount; ++r) {
        CellRow row;
        for (unsigned short col = 0; col < colCount; ++col) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle_, r, col, &v) != FREEXL_OK)
                return damaged();
            row.append(cellFrom(v));
        }
        rows->append(std::move(row));
    }
    return true;
}

} // namespace

std::unique_ptr<SheetReader> makeXlsReader()
{
    return std::make_unique<XlsReader>();
}

} // namespace platform::spreadsheet
