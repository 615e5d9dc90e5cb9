// The .xls (BIFF) reader: the helper program zux4-xls reads the workbook with freexl in a process of
// its own, under a time and a memory limit, and this side takes what it writes. A crash, a time-out
// or an output cut short is a damaged file, reported for that file alone. A plain workbook that
// freexl opens and then gives up on (a text cell past about 16,000 characters) is converted by
// LibreOffice into an .xlsx, which is read whole. A conversion that gives no cell at all is a damaged
// file (LibreOffice makes an empty sheet of some): a workbook takes that way for a text it holds.
#include "platform/LibreOffice.h"
#include "platform/Process.h"
#include "platform/RunFolders.h"
#include "platform/SheetReader.h"
#include "platform/XlsHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace platform::spreadsheet {

namespace {

constexpr int helperTimeoutMs = 60000;
constexpr qint64 helperMemoryBytes = qint64(2) * 1024 * 1024 * 1024;

// Beside the program once installed; in the build folder for the tests.
QString helperProgram()
{
    const QString name = QStringLiteral("zux4-xls");
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + '/' + name;
        if (QFileInfo(beside).isExecutable())
            return beside;
    }
#ifdef ZUX_HELPER_DIR
    return QStringLiteral(ZUX_HELPER_DIR) + '/' + name;
#else
    return name;
#endif
}

class XlsReader : public SheetReader {
public:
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
    bool run(const QStringList &arguments, xls::Output *out);
    bool openConverted();
    bool convertedHoldsCells();

    QString path_;
    QStringList names_;
    // Set when the workbook is read through its LibreOffice copy.
    std::unique_ptr<QTemporaryDir> work_;
    std::unique_ptr<SheetReader> converted_;
    // The first sheet with cells, read when the conversion was checked: handed out at its read.
    int checkedSheet_ = -1;
    QList<CellRow> checkedRows_;
};

bool XlsReader::run(const QStringList &arguments, xls::Output *out)
{
    const ProcessResult r =
        ProcessRunner(helperTimeoutMs).setMemoryLimit(helperMemoryBytes).run(helperProgram(), arguments);
    if (!r.started)
        return fail(QString("Impossibile leggere il file %1: %2").arg(shown(), r.error));
    if (!r.ok())
        return damaged();
    switch (xls::decode(r.out, out, maxXlsCells)) {
    case xls::Decoded::Whole:
        break;
    case xls::Decoded::TooManyCells:
        return fail(tooManyCellsText(path_, maxXlsCells));
    case xls::Decoded::Broken:
        return damaged();
    }
    switch (out->status) {
    case xls::Status::Ok:
        return true;
    case xls::Status::Password:
        return fail(QString("Il file %1 è protetto da password").arg(shown()));
    case xls::Status::NoSheets:
        return fail(QString("Il file %1 non contiene fogli").arg(shown()));
    case xls::Status::Unreadable:
        return openConverted();
    case xls::Status::NoSuchSheet:
    case xls::Status::Damaged:
        break;
    }
    return damaged();
}

// The source is copied under a name of our own first: LibreOffice names its output after its input.
bool XlsReader::openConverted()
{
    work_ = std::make_unique<QTemporaryDir>(runFolderTemplate("xlsread", QDir::tempPath()));
    const QString copy = work_->isValid() ? QDir(work_->path()).filePath("cartella.xls") : QString();
    QString why;
    const QString xlsx = !copy.isEmpty() && QFile::copy(path_, copy)
                             ? convertWithLibreOffice(copy, "xlsx", work_->path(), &why)
                             : QString();
    if (xlsx.isEmpty())
        return fail(QString("Il file %1 ha una cella di testo troppo lunga per il lettore dei file .xls (oltre "
                            "circa 16.000 caratteri), o è danneggiato, e la sua conversione con LibreOffice non è "
                            "riuscita%2")
                        .arg(shown(), why.isEmpty() ? QString() : ": " + why));
    converted_ = makeXlsxReader(maxXlsCells);
    if (!converted_->open(xlsx))
        return fail(
            QString("Il file %1 non si legge neppure convertito da LibreOffice: %2").arg(shown(), converted_->error));
    names_ = converted_->sheetNames();
    return convertedHoldsCells();
}

bool XlsReader::convertedHoldsCells()
{
    for (int i = 0; i < names_.size(); ++i) {
        QList<CellRow> rows;
        if (!converted_->read(i, &rows))
            return fail(converted_->error);
        if (!rows.isEmpty()) {
            checkedSheet_ = i;
            checkedRows_ = std::move(rows);
            return true;
        }
    }
    return damaged();
}

bool XlsReader::open(const QString &path)
{
    path_ = path;
    converted_.reset();
    work_.reset();
    checkedSheet_ = -1;
    checkedRows_.clear();
    xls::Output out;
    if (!run({path}, &out))
        return false;
    if (!converted_)
        names_ = out.sheetNames;
    return true;
}

bool XlsReader::read(int index, QList<CellRow> *rows)
{
    rows->clear();
    if (index < 0 || index >= names_.size())
        return fail(QString("Foglio %1 inesistente nel file %2").arg(index + 1).arg(shown()));
    if (converted_) {
        if (index == checkedSheet_) {
            checkedSheet_ = -1;
            *rows = std::move(checkedRows_);
            return true;
        }
        if (converted_->read(index, rows))
            return true;
        return fail(converted_->error);
    }
    xls::Output out;
    if (!run({path_, QString::number(index)}, &out))
        return false;
    *rows = std::move(out.rows);
    return true;
}

} // namespace

std::unique_ptr<SheetReader> makeXlsReader()
{
    return std::make_unique<XlsReader>();
}

} // namespace platform::spreadsheet
