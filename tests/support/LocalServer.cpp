/*
 * Starts a Python script as a child process and learns its port from the first line it prints. The
 * constructor blocks until that line arrives or a wait fails, so afterwards either ok() is true or
 * error() says why.
 */
#include "support/LocalServer.h"

#include <QFileInfo>
#include <QTcpServer>

namespace zt {

QString python3()
{
    return QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

int unusedPort()
{
    // Port 0 lets the system choose; the socket closes on return, so another process could take
    // the port later.
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    return s.serverPort();
}

LocalServer::LocalServer(const QString &script, const QStringList &arguments)
{
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Without -u Python would buffer its output to the pipe, and the port line might not arrive.
    process_.start(python3(), QStringList{"-u", script} + arguments);
    if (!process_.waitForStarted(10000)) {
        error_ = "server not started: " + process_.errorString();
        return;
    }
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(15000)) {
            error_ = "server printed no port";
            return;
        }
    }
    const QString line = QString::fromUtf8(process_.readLine()).trimmed();
    if (line.startsWith("PORT "))
        port_ = line.mid(5).toInt();
    if (port_ <= 0)
        error_ = "unexpected first line from server: " + line;
}

LocalServer::~LocalServer()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString LocalServer::url(const QString &path) const
{
    return "http://127.0.0.1:" + QString::number(port_) + path;
}

} // namespace zt
