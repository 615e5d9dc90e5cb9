#pragma once
#include "platform/Outcome.h"

#include <QString>

class QIODevice;
class QSaveFile;

namespace platform::paths {

// Folder of the settings store and the installation files (ZUX4_CONFIG_DIR, else ~/.config/zux4).
QString configDir();
// Folder of the program's own data when nothing else is configured (ZUX4_DATA_DIR, else ~/.local/share/zux4).
QString dataDir();
// Folder the program runs from, where `verifica.txt` is looked for (ZUX4_PROGRAM_DIR, else the executable's).
QString programDir();
// Creates a folder (and its parents) readable by its owner only; true when it exists afterwards.
bool makePrivateDir(const QString &path);
// Restricts a file to its owner (read and write).
bool makePrivateFile(const QString &path);
// A name for a temporary file in the folder of `target`, where a rename onto it cannot cross devices.
QString temporaryBeside(const QString &target);
// Renames `from` onto `to`, replacing it in one step; on failure `error` holds the reason.
Outcome replaceFile(const QString &from, const QString &to, QString *error = nullptr);
// Copies `from` to `to`, which must not exist yet, as QFile::copy does. A file write of the seam
// (WriteProbe.h), named `writer` (nullptr: the caller's own probe counted it): a failed one leaves
// no `to`, `error` says why, and the failure is reported (Failures.h) unless the caller expects it.
Outcome copyFile(const QString &from, const QString &to, QString *error = nullptr, const char *writer = "copyFile");
// Renames `from` to `to`, which must not exist yet, as QFile::rename does (across disks a copy, then
// `from` removed). A file write of the seam as copyFile is, with the same failure road.
Outcome renameFile(const QString &from, const QString &to, QString *error = nullptr, const char *writer = "renameFile");
// Takes a file its reader has done with out of the folder the reader finds it in (a loaded file out
// of the incoming folder), as QFile::remove does. A file write of the seam as renameFile is, with the
// same failure road: a failed one leaves the file where it was.
Outcome removeFile(const QString &path, QString *error = nullptr, const char *writer = "removeFile");
// Puts a finished file in place of `to` in one step, from a folder that may be on another disk: a
// rename, or a copy into a temporary file beside `to` renamed onto it, which a failed copy drops.
Outcome publishFile(const QString &from, const QString &to, QString *error = nullptr);
// Puts a file written through QSaveFile in place, only when every byte reached the disk: commit()
// alone lets a short write of the last buffer pass (a full disk) and keeps the cut file. On failure
// the temporary file is dropped, the target left as it was, and `error` says why. `writer` names the
// writer for the tests' record (WriteProbe.h).
Outcome commitSaveFile(QSaveFile &file, const char *writer, QString *error = nullptr);
// Why a write of bytes into `device` failed, in words: the device's own text, or, for a write through
// writeprobe::write cut short with no error of its own (fewer bytes than asked, as a full disk or a
// quota can leave it), "scrittura incompleta (N byte su M) nella cartella <folder>".
QString writeError(const QIODevice &device);
// Such a write in words: the bytes when known (`asked` above 0), the folder when given.
QString incompleteWrite(const QString &folder, qint64 written = 0, qint64 asked = 0);
// Writes `bytes` as the whole of `path` through QSaveFile and commitSaveFile: the file in place with
// every byte, or the target as it was, `error` saying why and the run under way told, as
// commitSaveFile tells it (a file not opened, or written short, too).
Outcome writeWholeFile(const QString &path, const QByteArray &bytes, const char *writer, QString *error = nullptr);

} // namespace platform::paths
