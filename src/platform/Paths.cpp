#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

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

} // namespace platform::paths
