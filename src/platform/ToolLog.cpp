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

void setToolLog(std::function<void(const QString &line)> s)
{
    const QMutexLocker lock(&guard());
    sink() = std::move(s);
}

void toolLog(const QString &line)
{
    const QMutexLocker lock(&guard());
    if (sink())
        sink()(line);
}

} // namespace platform
