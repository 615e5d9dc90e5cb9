#pragma once
// What an outside tool says when it fails (libcurl, LibreOffice, the database driver) is its own
// text, often in English, meant for whoever looks after the program: a box shows the program's
// words for the failure, and the tool's text goes to the program log alone, from here.

#include <QString>
#include <functional>

namespace platform {

// Where the tools' texts go: the program log, which the start-up names (none set: dropped).
void setToolLog(std::function<void(const QString &line)> log);
// One line to that log, from any thread.
void toolLog(const QString &line);

// Writes "### Errore <tool> [ <toolText> ]" to that log and returns `words`, what the program shows.
QString toolFailure(const QString &tool, const QString &words, const QString &toolText);

} // namespace platform
