/*
 * Finds the program's configuration, data and program folders, restricts files and folders to
 * their owner, and changes files on disk with a reason in text when that fails. The write steps
 * return an Outcome and consult writeprobe, which can make them fail without doing their work.
 * Their failures go through failedWrite, which fills the caller's optional error string and also
 * reports to failures; publishFile fills the string alone. writeWholeFile writes through a
 * QSaveFile and ends in commitSaveFile, so the target changes only once the new content is
 * complete.
 */
#include "platform/Paths.h"

#include "platform/Failures.h"
#include "platform/WriteProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <filesystem>

namespace platform::paths {

QString configDir()
{
    QString dir = qEnvironmentVariable("ZUX4_CONFIG_DIR");
    // An unset variable and an empty one both lead to the default.
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/zux4";
    // An override is normalised too: "/a/b/../c/" becomes "/a/c", while a relative one stays
    // relative.
    return QDir::cleanPath(dir);
}

QString dataDir()
{
    QString dir = qEnvironmentVariable("ZUX4_DATA_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/zux4";
    return QDir::cleanPath(dir);
}

QString programDir()
{
    QString dir = qEnvironmentVariable("ZUX4_PROGRAM_DIR");
    // The fallback needs the QCoreApplication object to exist already.
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    return QDir::cleanPath(dir);
}

bool makePrivateDir(const QString &path)
{
    // A file of that name is no folder: mkpath refuses it.
    if (!QFileInfo(path).isDir() && !QDir().mkpath(path))
        return false;
    // Applied to a folder that was already there too. Parents made by mkpath keep their default
    // permissions.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

bool makePrivateFile(const QString &path)
{
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

QString temporaryBeside(const QString &target)
{
    // Staying in the target's folder keeps the later rename within one filesystem. With the number
    // 31, "a.db" gives "a.db.part-1f".
    return target + ".part-" + QString::number(QRandomGenerator::global()->generate64(), 16);
}

namespace {

// A write that failed for good: its reason to the caller and to the run under way.
Outcome failedWrite(const QString &what, const QString &why, QString *error)
{
    if (error)
        *error = why;
    failures::report(what + " [ " + why + " ]");
    return false;
}

QString probeFailure()
{
    return QString::fromLatin1(writeprobe::FailureText);
}

} // namespace

Outcome replaceFile(const QString &from, const QString &to, QString *error)
{
    if (writeprobe::fails(to, "replaceFile"))
        return failedWrite("impossibile scrivere " + to, probeFailure(), error);
    std::error_code ec;
    // Replaces an existing target in one step; across filesystems it fails, and publishFile is the
    // one that copies instead.
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            ec);
    return !ec || failedWrite("impossibile scrivere " + to, QString::fromLocal8Bit(ec.message()), error);
}

namespace {

// QFile's copy or rename of `from` to `to` as one file write: `what` names it when it fails.
Outcome fileStep(bool (QFile::*step)(const QString &), const QString &what, const QString &from, const QString &to,
                 QString *error, const char *writer)
{
    if (writer && writeprobe::fails(to, writer))
        return failedWrite(what, probeFailure(), error);
    QFile source(from);
    // QFile's copy and rename refuse a target that already exists, unlike replaceFile. The reason
    // is read from the same object that did the step.
    return (source.*step)(to) || failedWrite(what, source.errorString(), error);
}

} // namespace

Outcome copyFile(const QString &from, const QString &to, QString *error, const char *writer)
{
    return fileStep(&QFile::copy, "impossibile copiare " + from + " in " + to, from, to, error, writer);
}

Outcome renameFile(const QString &from, const QString &to, QString *error, const char *writer)
{
    return fileStep(&QFile::rename, "impossibile spostare " + from + " in " + to, from, to, error, writer);
}

Outcome removeFile(const QString &path, QString *error, const char *writer)
{
    const QString what = "impossibile togliere " + path;
    if (writer && writeprobe::fails(path, writer))
        return failedWrite(what, probeFailure(), error);
    QFile file(path);
    return file.remove() || failedWrite(what, file.errorString(), error);
}

// Failure reaches only `error`, so reporting it is left to the caller.
Outcome publishFile(const QString &from, const QString &to, QString *error)
{
    const auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (writeprobe::fails(to, "replaceFile"))
        return failed(probeFailure());
    const auto target = std::filesystem::path(to.toStdU16String());
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), target, ec);
    // A rename cannot cross filesystems, so the bytes are copied beside the target first and
    // renamed there: readers never meet a half-copied target. On this path `from` stays in place,
    // whereas a plain rename takes it away.
    if (ec == std::errc::cross_device_link) {
        const QString temp = temporaryBeside(to);
        const auto beside = std::filesystem::path(temp.toStdU16String());
        ec.clear();
        if (std::filesystem::copy_file(std::filesystem::path(from.toStdU16String()), beside, ec))
            std::filesystem::rename(beside, target, ec);
        if (ec)
            QFile::remove(temp);
    }
    return !ec || failed(QString::fromLocal8Bit(ec.message()));
}

Outcome commitSaveFile(QSaveFile &file, const char *writer, QString *error)
{
    const bool failed = writeprobe::fails(file.fileName(), writer);
    if (failed || !file.flush()) {
        // The reason is taken before cancelWriting and commit, which could change the file's
        // error.
        const QString why = failed ? probeFailure() : file.errorString();
        file.cancelWriting();
        file.commit(); // drops the temporary file
        return failedWrite("impossibile scrivere " + file.fileName(), why, error);
    }
    return file.commit() || failedWrite("impossibile scrivere " + file.fileName(), file.errorString(), error);
}

QString writeError(const QIODevice &device)
{
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    const std::optional<writeprobe::ShortWrite> cut = writeprobe::lastShortWrite(device);
    // The device's own error wins; the recorded short write explains only a failure for which the
    // file has none.
    if (!cut || (file && file->error() != QFileDevice::NoError))
        return device.errorString();
    return incompleteWrite(file ? QFileInfo(file->fileName()).absolutePath() : QString(), cut->written, cut->asked);
}

QString incompleteWrite(const QString &folder, qint64 written, qint64 asked)
{
    QString text = QStringLiteral("scrittura incompleta");
    // With 4096 written of 10000 asked, the text reads "scrittura incompleta (4096 byte su
    // 10000)".
    if (asked > 0)
        text += " (" + QString::number(written) + " byte su " + QString::number(asked) + ")";
    return folder.isEmpty() ? text : text + " nella cartella " + folder;
}

Outcome writeWholeFile(const QString &path, const QByteArray &bytes, const char *writer, QString *error)
{
    QSaveFile file(path);
    // A file not opened or written short fails for good, as one whose commit fails: the run hears of it.
    if (!file.open(QIODevice::WriteOnly) || writeprobe::write(file, bytes) != bytes.size())
        return failedWrite("impossibile scrivere " + path, writeError(file), error);
    // The early return above never commits, so QSaveFile's destructor discards the temporary file
    // and an existing target keeps its content.
    return commitSaveFile(file, writer, error);
}

} // namespace platform::paths
