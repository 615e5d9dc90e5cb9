#include "platform/RunFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// The machine's name with nothing but letters, digits, dots and underscores: the dashes of the name
// separate its parts.
QString machine()
{
    QString name = QSysInfo::machineHostName();
    for (QChar &c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.')
            c = u'_';
    return name.isEmpty() ? QStringLiteral("_") : name;
}

qint64 ownPid()
{
    return QCoreApplication::applicationPid();
}

// True only when no process `pid` exists: a failed check keeps the folder.
bool ended(qint64 pid)
{
#ifdef Q_OS_UNIX
    return pid > 0 && pid != ownPid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
#else
    Q_UNUSED(pid);
    return false;
#endif
}

// A real folder (not a link to one) that this user owns.
bool ownFolder(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
#else
    Q_UNUSED(path);
    return false;
#endif
}

} // namespace

QString runFolderTemplate(const QString &kind, const QString &base)
{
    return QDir(base).filePath("zux4-" + kind + '-' + machine() + '-' + QString::number(ownPid()) + "-XXXXXX");
}

QStringList removeFoldersOfEndedRuns(const QString &base)
{
    static const QRegularExpression name(QStringLiteral("^zux4-[a-z]+-([A-Za-z0-9._]+)-([0-9]{1,10})-[A-Za-z0-9]{6}$"));
    QStringList removed;
    const QDir folder(base);
    const QString here = machine();
    for (const QString &entry :
         folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch m = name.match(entry);
        if (!m.hasMatch() || m.captured(1) != here || !ended(m.captured(2).toLongLong()))
            continue;
        const QString path = folder.filePath(entry);
        if (ownFolder(path) && QDir(path).removeRecursively())
            removed << path;
    }
    return removed;
}

} // namespace platform
