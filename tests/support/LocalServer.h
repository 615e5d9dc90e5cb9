#pragma once
// A loopback server written in Python for the network tests: the script prints "PORT <n>" once it
// listens and serves until it is stopped at destruction.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace zt {

class LocalServer {
public:
    LocalServer(const QString &script, const QStringList &arguments = {});
    ~LocalServer();
    LocalServer(const LocalServer &) = delete;
    LocalServer &operator=(const LocalServer &) = delete;

    bool ok() const { return port_ > 0; }
    int port() const { return port_; }
    QString error() const { return error_; }
    // "http://127.0.0.1:<port>" + path
    QString url(const QString &path) const;

private:
    QProcess process_;
    int port_ = 0;
    QString error_;
};

// The Debian interpreter, which sees the Debian Python packages (pyftpdlib), before any other in PATH.
QString python3();

// A port nothing listens on (bound and released at once).
int unusedPort();

} // namespace zt
