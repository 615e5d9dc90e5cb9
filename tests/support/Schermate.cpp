#include "support/Schermate.h"

#include <QDir>
#include <QWidget>

namespace zt {

bool salvaSchermata(QWidget *window, const QString &name)
{
    const QString dir = qEnvironmentVariable("ZUX_GRAB_DIR");
    if (dir.isEmpty() || !window || !QDir().mkpath(dir))
        return false;
    return window->grab().save(QDir(dir).filePath(name + ".png"));
}

} // namespace zt
