#pragma once
// What an outside tool said when it failed, in its own words (often English, often long): for the
// program log, never for a box, which says what happened in the program's words. The start-up sets
// where the lines go; until it does they go nowhere.

#include <QString>
#include <functional>

namespace platform {

void setToolLog(std::function<void(const QString &line)> sink);
void toolLog(const QString &line);

} // namespace platform
