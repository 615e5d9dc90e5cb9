/*
 * Collects a list of entries to pack and writes them through libzip in one go. The add methods
 * resolve paths, work out the stored name and pass through add(), which checks names and keeps
 * them unique; file contents are not read until write(). Stored names are fixed when an entry is
 * added, so the base folder and the folder-name setting must be set before that, while the archive
 * path and compression level are looked up at the time of writing. write() reports a failure once,
 * with the text the failing step left in error_.
 */
#include "platform/Zip.h"

#include "platform/Failures.h"
#include "platform/Paths.h"
#include "platform/WriteProbe.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>
#include <zip.h>

namespace platform {

namespace {

bool isPattern(const QString &name)
{
    return name.contains('*') || name.contains('?');
}

// "/a/b" -> "a/b", "C:/a/b" -> "a/b": the name an absolute path gets inside an archive.
QString withoutRoot(const QString &absolute)
{
    QString p = QDir::fromNativeSeparators(absolute);
    if (p.size() > 1 && p[1] == ':')
        p = p.mid(2);
    // A loop, since a network path starts with two slashes: "//srv/share/a" becomes "srv/share/a".
    while (p.startsWith('/'))
        p.remove(0, 1);
    return p;
}

} // namespace

ZipWriter::ZipWriter(const QString &archivePath) : archive_(archivePath) {}

void ZipWriter::setBasePath(const QString &folder)
{
    // A blank folder removes the base; relative paths then start from the current directory.
    base_ = folder.trimmed().isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(folder));
}

void ZipWriter::setStoreFolderNames(bool on)
{
    storeFolderNames_ = on;
}

QString ZipWriter::resolved(const QString &path) const
{
    QString p = QDir::fromNativeSeparators(path);
    // With base "/data", "a.txt" becomes "/data/a.txt"; an absolute path ignores the base.
    if (QFileInfo(p).isRelative() && !base_.isEmpty())
        p = base_ + '/' + p;
    return QFileInfo(p).absoluteFilePath();
}

QString ZipWriter::archivePath() const
{
    return resolved(archive_);
}

QString ZipWriter::entryNameFor(const QString &absoluteFile) const
{
    if (!storeFolderNames_)
        return QFileInfo(absoluteFile).fileName();
    if (!base_.isEmpty()) {
        const QString rel = QDir(QFileInfo(base_).absoluteFilePath()).relativeFilePath(absoluteFile);
        // With base "/data", "/data/x/a.txt" gives "x/a.txt", while "/other/b.txt" gives
        // "../other/b.txt" and falls through to "other/b.txt". The slash is part of the test so
        // that a file called "..cfg" in the base keeps its name.
        if (!rel.startsWith("../") && rel != "..")
            return rel;
    }
    return withoutRoot(absoluteFile);
}

bool ZipWriter::fail(const QString &text)
{
    error_ = text;
    return false;
}

bool ZipWriter::add(Item item)
{
    if (!ZipReader::isSafeEntryName(item.name))
        return fail(QString("Nome non valido per una voce dell'archivio: %1").arg(item.name));
    // Without folder names, "a/x.txt" and "b/x.txt" both become "x.txt", and the second is refused
    // rather than silently replacing the first. Data entries have no source, so a repeated name is
    // an error for them even with equal content.
    for (const Item &have : items_) {
        if (have.name != item.name)
            continue;
        if (!item.source.isEmpty() && have.source == item.source)
            return true; // the same file named twice
        return fail(QString("L'archivio conterrebbe due voci con lo stesso nome: %1").arg(item.name));
    }
    items_.append(std::move(item));
    return true;
}

bool ZipWriter::addFile(const QString &path)
{
    const QString p = resolved(path);
    const QFileInfo fi(p);
    // Only the last part of the path is looked at for wildcards; the folders before it are taken
    // literally.
    if (!isPattern(fi.fileName())) {
        if (!fi.isFile())
            return fail(QString("File da comprimere inesistente: %1").arg(QDir::toNativeSeparators(p)));
        return add({entryNameFor(p), p, {}});
    }
    QDir dir = fi.absoluteDir();
    const QFileInfoList matches = dir.entryInfoList({fi.fileName()}, QDir::Files | QDir::Hidden, QDir::Name);
    const QString self = archivePath();
    bool any = false;
    for (const QFileInfo &m : matches) {
        if (m.absoluteFilePath() == self)
            continue; // a pattern such as "*.zip" must not pack the archive being written
        // A refused match ends the call, but the matches added before it stay in the list.
        if (!add({entryNameFor(m.absoluteFilePath()), m.absoluteFilePath(), {}}))
            return false;
        any = true;
    }
    // Also reached when the archive itself was the only match.
    if (!any)
        return fail(QString("Nessun file corrisponde a %1").arg(QDir::toNativeSeparators(p)));
    return true;
}

bool ZipWriter::addFolder(const QString &folder, const QString &prefix)
{
    const QString root = resolved(folder);
    if (!QFileInfo(root).isDir())
        return fail(QString("Cartella da comprimere inesistente: %1").arg(QDir::toNativeSeparators(root)));
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Only files are listed, so empty subfolders leave no trace in the archive, and a folder
    // without files succeeds with nothing added.
    while (it.hasNext())
        files << it.next();
    // QDirIterator promises no order; sorting makes the entry order the same from run to run.
    std::sort(files.begin(), files.end());
    const QString self = archivePath();
    QString lead = QDir::fromNativeSeparators(prefix);
    // Prefix "docs" becomes "docs/", so "a/b.txt" is stored as "docs/a/b.txt" and not
    // "docsa/b.txt".
    if (!lead.isEmpty() && !lead.endsWith('/'))
        lead += '/';
    for (const QString &f : files) {
        if (f == self)
            continue;
        const QString name = storeFolderNames_ ? lead + QDir(root).relativeFilePath(f) : QFileInfo(f).fileName();
        if (!add({name, f, {}}))
            return false;
    }
    return true;
}

bool ZipWriter::addData(const QString &entryName, const QByteArray &data)
{
    // The empty source is what marks the item as data for add() and writeArchive(), even when the
    // data is empty too.
    return add({QDir::fromNativeSeparators(entryName), {}, data});
}

Outcome ZipWriter::write()
{
    if (writeArchive())
        return true;
    failures::report(error_);
    return false;
}

Outcome ZipWriter::writeArchive()
{
    const QString target = archivePath();
    const writeprobe::Writer writer(target, "ZipWriter::write");
    if (items_.isEmpty())
        return fail(QString("Nessun file da comprimere nell'archivio %1").arg(QDir::toNativeSeparators(target)));
    if (!QFileInfo(target).absoluteDir().exists())
        return fail(QString("Cartella dell'archivio inesistente: %1").arg(QDir::toNativeSeparators(target)));
    // Files were checked when added but may have gone since. libzip reads them only in zip_close,
    // so checking now gives a clear message before any work.
    for (const Item &item : items_)
        if (!item.source.isEmpty() && !QFileInfo(item.source).isFile())
            return fail(QString("File da comprimere inesistente: %1").arg(QDir::toNativeSeparators(item.source)));

    // Being in the same folder lets the finished file take the archive's place by a rename;
    // ZIP_EXCL makes the open fail if that name is already taken.
    const QString temp = paths::temporaryBeside(target);
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(temp).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        const QString why = QString::fromLocal8Bit(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return fail(QString("Impossibile creare l'archivio %1: %2").arg(QDir::toNativeSeparators(target), why));
    }
    for (const Item &item : items_) {
        // The last argument 0 means libzip neither copies nor frees the buffer, so items_ must
        // stay unchanged until zip_close has read it.
        zip_source_t *src = item.source.isEmpty()
                                ? zip_source_buffer(za, item.data.constData(), zip_uint64_t(item.data.size()), 0)
                                : zip_source_file(za, QFile::encodeName(item.source).constData(), 0, 0);
        const zip_int64_t indice = src ? zip_file_add(za, item.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) : -1;
        // A level of -1 skips this call and leaves the method and level to libzip.
        if (indice >= 0 && level_ >= 0)
            zip_set_file_compression(za, zip_uint64_t(indice), ZIP_CM_DEFLATE, zip_uint32_t(level_));
        if (indice < 0) {
            const QString why = QString::fromLocal8Bit(zip_strerror(za));
            // zip_file_add takes over the source only when it succeeds, so a refused one is freed
            // here. The error text was copied first because it belongs to za. No temporary file
            // needs removing, as libzip writes the archive in zip_close.
            if (src)
                zip_source_free(src);
            zip_discard(za);
            return fail(QString("Impossibile aggiungere %1 all'archivio: %2").arg(item.name, why));
        }
    }
    // Reading, compressing and writing all happen here, so an unreadable source or a full disk
    // shows up now. A failed close leaves the handle alive, hence the zip_discard.
    if (zip_close(za) != 0) {
        const QString why = QString::fromLocal8Bit(zip_strerror(za));
        zip_discard(za);
        QFile::remove(temp);
        return fail(QString("Impossibile scrivere l'archivio %1: %2").arg(QDir::toNativeSeparators(target), why));
    }
    QString why;
    // Up to this point an archive already at the target is untouched.
    if (!paths::replaceFile(temp, target, &why)) {
        QFile::remove(temp);
        return fail(QString("Impossibile scrivere l'archivio %1: %2").arg(QDir::toNativeSeparators(target), why));
    }
    // The items are kept, so another write() packs the same list again.
    error_.clear();
    return true;
}

} // namespace platform
