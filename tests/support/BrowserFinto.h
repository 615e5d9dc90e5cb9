#pragma once
// Takes the addresses the program hands to the system browser, for the tests that install it as
// the desktop's handler of "http" (QDesktopServices::setUrlHandler(..., "apri")).

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace zt {

class BrowserFinto : public QObject {
    Q_OBJECT
public:
    QStringList aperti;
    Q_INVOKABLE void apri(const QUrl &u) { aperti << u.toString(QUrl::FullyEncoded); }
};

} // namespace zt
