#pragma once
// Tests: the files the program puts in place or sends, counted and recorded, and one of them failed.
//
//     platform::writeprobe::Watch w;   // counts and records from here on, on every thread
//     w.failAt(2);                     // the 2nd file write from now fails, as a full disk does
//     ... the run ...
//     w.count();                       // file writes since `w` began (the failed one included)
//     w.writes();                      // each with its number, path and writer
//     w.failed();                      // the failed one (number 0 while none was)
//     w.shortAt(1);                    // the next write of bytes (write below) writes half of them
//
// A file write is the step that makes a file whole where its reader finds it, or sends it: the
// rename of replaceFile, the commit of a QSaveFile (ConfermaSalvataggio, ScriviPdf and the platform's
// own), a copy or a move (copyFile, renameFile), the removal that takes a loaded file out of its
// reader's folder (removeFile), the export's publication of its result file, an FTP upload, a file
// posted to a server page (HttpClient::postFile). A writer built on another (a
// workbook on replaceFile, CreaZip on ZipWriter::write) is one write, named by the outermost writer.
// A failed write takes its writer's own failure road (the temporary file dropped, the error text) and
// leaves the target as it was. While no watch lives each write costs one relaxed atomic read.

#include <QIODevice>
#include <QString>
#include <QVector>
#include <atomic>
#include <functional>
#include <optional>

namespace platform::writeprobe {

struct Write {
    qint64 number = 0; // 1: the first since the watch began
    QString path;      // the file the writer makes (or the remote name it sends)
    QString writer;    // the outermost writer: "writeXlsx", "CreaZip", "upload", ...
    bool failed = false;
};

// One watch at a time (a second one aborts: a test's mistake).
class Watch {
public:
    Watch();
    ~Watch();
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;

    // The k-th file write from now (1: the next) fails; 0 fails none. A later call replaces an
    // earlier one not reached yet.
    void failAt(qint64 k);
    // `f` runs on the writer's thread as the failed write fails, before the writer's failure road.
    void atFailure(std::function<void()> f);
    qint64 count() const;
    QVector<Write> writes() const;
    Write failed() const;
    // The k-th write of bytes from now (1: the next), made through write() below, writes half of
    // them and says so, as a full disk does; 0 cuts none. A later call replaces an earlier one.
    void shortAt(qint64 k);
};

namespace detail {
inline std::atomic<bool> active{false};
bool count(const QString &path, const char *writer);
void enter(const QString &path, const char *writer);
void leave();
} // namespace detail

// At a writer's step that puts `path` in place: true when this write is to fail.
inline bool fails(const QString &path, const char *writer)
{
    return detail::active.load(std::memory_order_relaxed) && detail::count(path, writer);
}

// A writer that puts its file in place through another: while it lives, on this thread, the writes
// are its one write, named by it.
class Writer {
public:
    Writer(const QString &path, const char *writer)
    {
        if (detail::active.load(std::memory_order_relaxed)) {
            entered_ = true;
            detail::enter(path, writer);
        }
    }
    ~Writer()
    {
        if (entered_)
            detail::leave();
    }
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

private:
    bool entered_ = false;
};

// Writes `bytes` into `device` as QIODevice::write does: the bytes written, which a write cut short
// by the probe tells as fewer than asked.
qint64 write(QIODevice &device, const QByteArray &bytes);

// A write through write() above that wrote fewer bytes than asked and no error.
struct ShortWrite {
    qint64 written = 0;
    qint64 asked = 0;
};
// The last such write of this thread, when it was into `device` and no later write into it went whole.
std::optional<ShortWrite> lastShortWrite(const QIODevice &device);

// The text a write failed by the probe gives its writer's error.
inline const char *FailureText = "No space left on device";

} // namespace platform::writeprobe
