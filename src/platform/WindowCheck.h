#pragma once
// A window's opening check: false, once it has told the user why, when the window could do nothing
// where it is opened; ui::showModal then does not show it. Registering the window's maker again
// (ui::registerWindow) drops its check.

#include <QString>
#include <functional>

namespace ui {

using OpenCheck = std::function<bool()>;
void registerOpenCheck(const QString &name, OpenCheck check);

} // namespace ui
