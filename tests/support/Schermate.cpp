/*
 * Saves pictures of a window or of the whole screen as PNG files, creating the folder named in the
 * environment when needed.
 */
#include "support/Schermate.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace zt {

bool salvaSchermata(QWidget *window, const QString &name)
{
    const QString dir = qEnvironmentVariable("ZUX_GRAB_DIR");
    if (dir.isEmpty() || !window || !QDir().mkpath(dir))
        return false;
    return window->grab().save(QDir(dir).filePath(name + ".png"));
}

bool salvaSchermo(const QString &name)
{
    const QString dir = qEnvironmentVariable("ZUX_GRAB_DIR");
    QScreen *schermo = QGuiApplication::primaryScreen();
    // mkpath() comes last, so a run without a folder setting, a screen or a real display creates
    // no folder.
    if (dir.isEmpty() || !schermo || QGuiApplication::platformName() == "offscreen" || !QDir().mkpath(dir))
        return false;
    return schermo->grabWindow(0).save(QDir(dir).filePath(name + "_schermo.png"));
}

} // namespace zt
