/*
 * Reads zip archives through libzip, opening the file on first need and keeping one handle for the
 * reader's lifetime. A lookup turns a name into the entry's position in the archive, and reading
 * and extracting then go by that position through a streaming device, which counts bytes against
 * the limit and remembers a fault. The private steps that take an index use the open handle
 * directly, so open() must have succeeded before them. A failure leaves its text in error_; a
 * later success does not clear it, except in extractAll().
 */
#include "platform/Zip.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <zip.h>

namespace platform {

namespace {

QString normalized(const QString &name)
{
    return QString(name).replace('\\', '/');
}

QString openError(int code)
{
    if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS)
        return "il file non è un archivio zip valido o è danneggiato";
    zip_error_t ze;
    zip_error_init_with_code(&ze, code);
    // The text belongs to ze, so it is copied into a QString before zip_error_fini releases it.
    QString why = QString::fromLocal8Bit(zip_error_strerror(&ze));
    zip_error_fini(&ze);
    return why;
}

QString overLimit(qint64 limit)
{
    return QString("supera %1 una volta decompressa")
        .arg(QLocale(QLocale::Italian).formattedDataSize(limit, 0, QLocale::DataSizeTraditionalFormat));
}

// Streams one entry; libzip checks the CRC when the last byte is read. A read error ends the entry for
// good: a caller asking atEnd() must never wait for bytes that cannot come.
class EntryDevice : public ZipEntryDevice {
public:
    EntryDevice(zip_file_t *f, qint64 limit) : file_(f), limit_(limit) { open(QIODevice::ReadOnly); }
    ~EntryDevice() override
    {
        // Closing the entry works on the archive handle it came from, so the device has to be
        // destroyed before the reader discards that handle.
        if (file_)
            zip_fclose(file_);
    }
    bool isSequential() const override { return true; }
    // finished_ is set by a read that returns 0 or faults, not by the last byte itself, so after
    // that byte this may stay false until one more read. The base call keeps it false while
    // QIODevice still buffers bytes the caller has not taken.
    bool atEnd() const override { return finished_ && QIODevice::atEnd(); }
    bool failed() const override { return failed_; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // The fault has to be remembered: QIODevice::read() may hand over bytes it gathered before
        // the fault, and the caller then learns of it only from the -1 of its next call.
        if (failed_)
            return -1;
        if (finished_ || !file_ || maxSize <= 0)
            return 0;
        // With a limit of 100 and 100 bytes done, the request shrinks to 1 byte: getting 0 means
        // the entry ends exactly at the limit, getting 1 makes done_ 101 and is a fault. done_
        // passes limit_ only with a fault, so at least 1 byte is asked for here.
        if (limit_ > 0) // one byte past the limit tells an entry that exceeds it
            maxSize = qMin(maxSize, limit_ + 1 - done_);
        const zip_int64_t n = zip_fread(file_, data, zip_uint64_t(maxSize));
        if (n < 0)
            return fault(QString::fromLocal8Bit(zip_file_strerror(file_)));
        done_ += n;
        if (limit_ > 0 && done_ > limit_)
            return fault(QString("troppo grande: %1").arg(overLimit(limit_)));
        if (n == 0)
            finished_ = true;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 fault(const QString &why)
    {
        setErrorString(why);
        // Setting finished_ too lets atEnd() become true after a fault, so a loop that waits on it
        // ends.
        failed_ = finished_ = true;
        return -1;
    }

    zip_file_t *file_;
    qint64 limit_;
    qint64 done_ = 0;
    bool finished_ = false;
    bool failed_ = false;
};

} // namespace

struct ZipReader::Impl {
    zip_t *za = nullptr;
    ~Impl()
    {
        // The archive is only read, so the handle is dropped with zip_discard, which writes
        // nothing back.
        if (za)
            zip_discard(za);
    }
};

ZipReader::ZipReader(const QString &archivePath) : archive_(archivePath) {}

// Defined here because destroying d_ needs the complete Impl, which the header only declares.
ZipReader::~ZipReader() = default;

bool ZipReader::fail(const QString &text)
{
    error_ = text;
    return false;
}

bool ZipReader::isSafeEntryName(const QString &name)
{
    // Backslashes are turned first so that "..\x" is judged as "../x" and "\x" as "/x". ZipWriter
    // applies the same test to the names it stores.
    const QString n = normalized(name);
    if (n.isEmpty() || n.startsWith('/') || n.contains(QChar(0)))
        return false;
    static const QRegularExpression drive("^[A-Za-z]:");
    if (drive.match(n).hasMatch())
        return false;
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused even though it would
    // resolve to a place inside the folder.
    const QStringList parts = n.split('/');
    return !parts.contains("..");
}

bool ZipReader::open()
{
    if (d_)
        return true;
    const QString shown = QDir::toNativeSeparators(archive_);
    if (!QFileInfo(archive_).isFile())
        return fail(QString("Archivio zip inesistente: %1").arg(shown));
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(archive_).constData(), ZIP_RDONLY, &code);
    if (!za)
        return fail(QString("Impossibile aprire l'archivio %1: %2").arg(shown, openError(code)));
    // d_ is set only once libzip has opened the archive, so a failed open() is tried again at the
    // next call.
    d_ = std::make_unique<Impl>();
    d_->za = za;
    return true;
}

QList<ZipEntry> ZipReader::entries()
{
    QList<ZipEntry> out;
    // An empty list therefore stands for an archive that did not open as well as for one without
    // entries.
    if (!open())
        return out;
    const zip_int64_t n = zip_get_num_entries(d_->za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        ZipEntry e; // an entry that cannot be described keeps an empty name, which is never extracted
        if (zip_stat_index(d_->za, zip_uint64_t(i), 0, &st) != 0) {
            // The blank entry is still appended so that a position in the list equals the entry's
            // index in the archive; indexOf() and extractAll() pass that position on to libzip.
            out << e;
            continue;
        }
        e.name = QString::fromUtf8(st.name);
        e.size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        e.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(st.comp_size) : 0;
        if (st.valid & ZIP_STAT_MTIME)
            e.modified = QDateTime::fromSecsSinceEpoch(st.mtime);
        e.isFolder = normalized(e.name).endsWith('/');
        out << e;
    }
    return out;
}

std::optional<qint64> ZipReader::indexOf(const QString &entryName)
{
    if (!open())
        return std::nullopt;
    // The exact name is tried first. If it is missing, both sides are normalized, so asking for
    // "a/b.txt" finds a stored "a\b.txt"; the first match wins. A miss thus costs a pass over the
    // whole archive.
    zip_int64_t i = zip_name_locate(d_->za, entryName.toUtf8().constData(), 0);
    if (i >= 0)
        return i;
    // Archives made on Windows may separate folders with backslashes.
    const QList<ZipEntry> all = entries();
    for (qsizetype k = 0; k < all.size(); ++k)
        if (normalized(all[k].name) == normalized(entryName))
            return k;
    fail(QString("Voce %1 assente nell'archivio %2").arg(entryName, QDir::toNativeSeparators(archive_)));
    return std::nullopt;
}

bool ZipReader::contains(const QString &entryName)
{
    // Asking is not a failure: the reason indexOf() leaves for a missing entry, or for an archive
    // that does not open, is undone so an earlier error stays readable.
    const QString keep = error_;
    const bool found = indexOf(entryName).has_value();
    error_ = keep;
    return found;
}

std::unique_ptr<ZipEntryDevice> ZipReader::openIndex(qint64 index, const QString &entryName)
{
    zip_stat_t st;
    zip_stat_init(&st);
    // The declared size allows a refusal before anything is inflated: with a limit of 1000, a
    // declared 1001 stops here and 1000 goes on. The size may be absent or wrong, so the device
    // counts the real bytes as well.
    if (limit_ > 0 && zip_stat_index(d_->za, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
        st.size > zip_uint64_t(limit_)) {
        fail(QString("Voce %1 dell'archivio %2 troppo grande: %3")
                 .arg(entryName, QDir::toNativeSeparators(archive_), overLimit(limit_)));
        return nullptr;
    }
    zip_file_t *f = zip_fopen_index(d_->za, zip_uint64_t(index), 0);
    if (!f) {
        fail(QString("Impossibile leggere %1 dall'archivio %2: %3")
                 .arg(entryName, QDir::toNativeSeparators(archive_), QString::fromLocal8Bit(zip_strerror(d_->za))));
        return nullptr;
    }
    return std::make_unique<EntryDevice>(f, limit_);
}

std::unique_ptr<ZipEntryDevice> ZipReader::openEntry(const QString &entryName)
{
    const auto i = indexOf(entryName);
    return i ? openIndex(*i, entryName) : nullptr;
}

std::optional<QByteArray> ZipReader::read(const QString &entryName)
{
    std::unique_ptr<ZipEntryDevice> dev = openEntry(entryName);
    if (!dev)
        return std::nullopt;
    QByteArray out;
    char buf[65536];
    for (;;) {
        const qint64 n = dev->read(buf, sizeof buf);
        if (n < 0) {
            fail(QString("Voce %1 dell'archivio %2 danneggiata: %3")
                     .arg(entryName, QDir::toNativeSeparators(archive_), dev->errorString()));
            // Bytes already gathered are dropped, because the checksum is only known at the end
            // and a prefix would pass for the whole entry. An empty entry is no failure: it
            // returns an empty array, not nullopt.
            return std::nullopt;
        }
        if (n == 0)
            break;
        out.append(buf, n);
    }
    return out;
}

bool ZipReader::extractIndex(qint64 index, const QString &filePath)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(d_->za, zip_uint64_t(index), 0, &st) != 0)
        return fail(QString("Archivio %1 danneggiato").arg(QDir::toNativeSeparators(archive_)));
    const QString name = QString::fromUtf8(st.name);
    // The entry is opened before the output, so one that cannot be opened leaves the target path
    // untouched.
    std::unique_ptr<ZipEntryDevice> dev = openIndex(index, name);
    if (!dev)
        return false;
    // QSaveFile collects the bytes apart from filePath; until the commit below, an existing file
    // keeps its old content, and cancelWriting() discards what was collected.
    QSaveFile out(filePath);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QString("Impossibile scrivere %1: %2").arg(QDir::toNativeSeparators(filePath), out.errorString()));
    char buf[65536];
    for (;;) {
        const qint64 n = dev->read(buf, sizeof buf);
        if (n < 0) {
            out.cancelWriting();
            return fail(QString("Voce %1 dell'archivio %2 danneggiata: %3")
                            .arg(name, QDir::toNativeSeparators(archive_), dev->errorString()));
        }
        if (n == 0)
            break;
        if (out.write(buf, n) != n) {
            out.cancelWriting();
            return fail(
                QString("Impossibile scrivere %1: %2").arg(QDir::toNativeSeparators(filePath), out.errorString()));
        }
    }
    if (QString why; !paths::commitSaveFile(out, "extract", &why))
        return fail(QString("Impossibile scrivere %1: %2").arg(QDir::toNativeSeparators(filePath), why));
    if (st.valid & ZIP_STAT_MTIME) {
        QFile f(filePath);
        // The time is set after the commit, on the file now at filePath. ReadWrite is needed
        // because WriteOnly alone would truncate it. A time that cannot be set is not reported:
        // the content is already in place.
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(QDateTime::fromSecsSinceEpoch(st.mtime), QFileDevice::FileModificationTime);
    }
    return true;
}

bool ZipReader::extract(const QString &entryName, const QString &filePath)
{
    const auto i = indexOf(entryName);
    if (!i)
        return false;
    // The stored name is checked although the output path comes from the caller; a name that is
    // absent is reported as such before this test.
    if (!isSafeEntryName(entryName))
        return fail(QString("L'archivio %1 contiene un nome non sicuro: %2")
                        .arg(QDir::toNativeSeparators(archive_), entryName));
    return extractIndex(*i, filePath);
}

bool ZipReader::extractAll(const QString &folder)
{
    if (!open())
        return false;
    const QList<ZipEntry> all = entries();
    // All names are checked in a pass of their own, before the first folder is made. An entry
    // libzip could not describe has an empty name, so it makes the whole archive refused.
    for (const ZipEntry &e : all)
        if (!isSafeEntryName(e.name))
            return fail(QString("L'archivio %1 contiene un nome che uscirebbe dalla cartella di destinazione: %2")
                            .arg(QDir::toNativeSeparators(archive_), e.name));
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!QDir().mkpath(root))
        return fail(QString("Impossibile creare la cartella %1").arg(QDir::toNativeSeparators(root)));
    for (qsizetype i = 0; i < all.size(); ++i) {
        // For root "/out", "a//b" becomes "/out/a/b", while "./" collapses to "/out" itself and is
        // skipped by the next test.
        const QString target = QDir::cleanPath(root + '/' + normalized(all[i].name));
        if (!target.startsWith(root + '/'))
            continue; // "./" and the like: nothing to write
        if (all[i].isFolder) {
            if (!QDir().mkpath(target))
                return fail(QString("Impossibile creare la cartella %1").arg(QDir::toNativeSeparators(target)));
            continue;
        }
        // An archive need not hold entries for its folders, so the parents of each file are
        // created here.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return fail(QString("Impossibile creare la cartella %1")
                            .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath())));
        // Going by index rather than by name extracts each of two entries with the same name, the
        // later one replacing the earlier. A failure stops here and leaves the files already
        // extracted in place.
        if (!extractIndex(i, target))
            return false;
    }
    error_.clear();
    return true;
}

} // namespace platform
