#include "platform/ToolLog.h"

namespace platform {

namespace {

std::function<void(const QString &)> &toolLog()
{
    static std::function<void(const QString &)> log;
    return log;
}

} // namespace

void setToolLog(std::function<void(const QString &line)> log)
{
    toolLog() = std::move(log);
}

QString toolFailure(const QString &tool, const QString &words, const QString &toolText)
{
    if (toolLog() && !toolText.trimmed().isEmpty())
        toolLog()("### Errore " + tool + " [ " + toolText.trimmed() + " ]");
    return words;
}

} // namespace platform
