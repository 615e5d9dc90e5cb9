#include "platform/Paths.h"

#include "platform/Failures.h"
#include "platform/WriteProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <filesystem>

namespace platform::paths {

QString configDir()
{
    QString dir = qEnvironmentVariable("ZUX4_CONFIG_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/zux4";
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
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    return QDir::cleanPath(dir);
}

bool makePrivateDir(const QString &path)
{
    QDir d;
    if (!d.exists(path) && !d.mkpath(path))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

bool makePrivateFile(const QString &path)
{
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

QString temporaryBeside(const QString &target)
{
    return target + ".part-" + QString::number(QRandomGenerator::global()->generate64(), 16);
}

Outcome replaceFile(const QString &from, const QString &to, QString *error)
{
    if (writeprobe::fails(to, "replaceFile")) {
        if (error)
            *error = QString::fromLatin1(writeprobe::FailureText);
        failures::report("impossibile scrivere " + to + " [ " + QString::fromLatin1(writeprobe::FailureText) + " ]");
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            ec);
    if (!ec)
        return true;
    const QString why = QString::fromLocal8Bit(ec.message());
    if (error)
        *error = why;
    failures::report("impossibile scrivere " + to + " [ " + why + " ]");
    return false;
}

Outcome publishFile(const QString &from, const QString &to, QString *error)
{
    const auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (writeprobe::fails(to, "replaceFile"))
        return failed(QString::fromLatin1(writeprobe::FailureText));
    const auto target = std::filesystem::path(to.toStdU16String());
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), target, ec);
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
        const QString why = failed ? QString::fromLatin1(writeprobe::FailureText) : file.errorString();
        if (error)
            *error = why;
        file.cancelWriting();
        file.commit(); // drops the temporary file
        failures::report("impossibile scrivere " + file.fileName() + " [ " + why + " ]");
        return false;
    }
    if (file.commit())
        return true;
    if (error)
        *error = file.errorString();
    failures::report("impossibile scrivere " + file.fileName() + " [ " + file.errorString() + " ]");
    return false;
}

} // namespace platform::paths
