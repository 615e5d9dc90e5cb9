#pragma once
// Zip archives over libzip: a writer that publishes the archive only when it is complete, and a reader
// that never writes outside the folder it extracts into.

#include "platform/Outcome.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace platform {

struct ZipEntry {
    QString name; // as stored, '/' between folders
    qint64 size = 0;
    qint64 compressedSize = 0;
    QDateTime modified;
    bool isFolder = false;
};

class ZipWriter {
public:
    explicit ZipWriter(const QString &archivePath);

    // A relative archive path or file path is taken inside the base folder; files below it are stored
    // under their path relative to it.
    void setBasePath(const QString &folder);
    // Off: every entry is stored under its bare file name, without folders.
    void setStoreFolderNames(bool on);
    // Deflate level 1 (fastest) to 9 (smallest); -1 keeps libzip's default.
    void setCompressionLevel(int level) { level_ = level; }

    // A file; a name holding * or ? adds every matching file of its folder (not recursing).
    bool addFile(const QString &path);
    // Every file below the folder, recursively, stored as `prefix` + its path inside the folder.
    bool addFolder(const QString &folder, const QString &prefix = {});
    bool addData(const QString &entryName, const QByteArray &data);

    // Writes the archive: into a temporary file beside it, renamed over the archive path when complete.
    // An archive with no entries is refused.
    Outcome write();

    QString archivePath() const;
    int count() const { return int(items_.size()); }
    QString errorString() const { return error_; }

private:
    struct Item {
        QString name;
        QString source; // file to pack; empty for data
        QByteArray data;
    };
    QString resolved(const QString &path) const;
    QString entryNameFor(const QString &absoluteFile) const;
    bool add(Item item);
    bool fail(const QString &text);
    Outcome writeArchive();

    QString archive_;
    QString base_;
    bool storeFolderNames_ = true;
    int level_ = -1;
    QList<Item> items_;
    QString error_;
};

// One entry streamed. It ends at its last byte or at the first fault of the entry (a wrong checksum, a
// broken stream, more bytes than the reader's limit): failed() then says so and errorString() why.
class ZipEntryDevice : public QIODevice {
public:
    virtual bool failed() const = 0;
};

class ZipReader {
public:
    explicit ZipReader(const QString &archivePath);
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    // Opened on first use; false (with the reason) for a missing or damaged archive.
    bool open();
    QList<ZipEntry> entries();
    bool contains(const QString &entryName);

    std::optional<QByteArray> read(const QString &entryName);
    // A device streaming one entry (the reader must outlive it); null when the entry cannot be read.
    std::unique_ptr<ZipEntryDevice> openEntry(const QString &entryName);
    // Writes one entry to a file (replacing it only once the entry was read whole).
    bool extract(const QString &entryName, const QString &filePath);
    // Extracts every entry below `folder`, replacing files of the same names. An archive holding any name
    // that would land outside the folder is refused before anything is written.
    bool extractAll(const QString &folder);

    QString errorString() const { return error_; }

    // An entry that inflates to more than this many bytes is a fault of the archive (0: no limit), so
    // that a few kilobytes of archive cannot make a caller hold gigabytes.
    void setEntrySizeLimit(qint64 bytes) { limit_ = bytes; }

    // True when a stored name stays inside the folder it is extracted into.
    static bool isSafeEntryName(const QString &name);

private:
    struct Impl;
    std::optional<qint64> indexOf(const QString &entryName);
    std::unique_ptr<ZipEntryDevice> openIndex(qint64 index, const QString &entryName);
    bool extractIndex(qint64 index, const QString &filePath);
    bool fail(const QString &text);

    QString archive_;
    std::unique_ptr<Impl> d_;
    QString error_;
    qint64 limit_ = 0;
};

} // namespace platform
