#include "platform/ToolLog.h"

#include <QMutex>

namespace platform {

namespace {

// A conversion may fail on a worker thread while the window's thread logs.
QMutex &guard()
{
    static QMutex m;
    return m;
}

std::function<void(const QString &)> &sink()
{
    static std::function<void(const QString &)> s;
    return s;
}

} // namespace

void setToolLog(std::function<void(const QString &line)> log)
{
    const QMutexLocker lock(&guard());
    sink() = std::move(log);
}

void toolLog(const QString &line)
{
    const QMutexLocker lock(&guard());
    if (sink())
        sink()(line);
}

QString toolFailure(const QString &tool, const QString &words, const QString &toolText)
{
    if (!toolText.trimmed().isEmpty())
        toolLog("### Errore " + tool + " [ " + toolText.trimmed() + " ]");
    return words;
}

} // namespace platform
