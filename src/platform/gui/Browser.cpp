/*
 * Checks a web address or file path and hands it to QDesktopServices, which starts the program the
 * desktop has for it.
 */
#include "platform/gui/Browser.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

BrowserResult openWebPage(const QString &url)
{
    const QUrl u(url.trimmed(), QUrl::TolerantMode);
    const QString scheme = u.scheme().toLower();
    // Text without a scheme, such as page.html, parses as a path with no host and is refused.
    if (!u.isValid() || u.host().isEmpty() || (scheme != "http" && scheme != "https"))
        return BrowserResult::NotAWebAddress;
    return QDesktopServices::openUrl(u) ? BrowserResult::Opened : BrowserResult::NoBrowser;
}

bool openInBrowser(const QString &url)
{
    return openWebPage(url) == BrowserResult::Opened;
}

bool openFile(const QString &path)
{
    if (path.trimmed().isEmpty() || !QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

} // namespace platform
