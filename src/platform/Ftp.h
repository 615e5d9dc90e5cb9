#pragma once
// An FTP session on libcurl: server, account, passive or active mode and the current remote folder.
// The control connection stays open between operations. Remote names are relative to the current
// folder unless they start with "/". lastError() never holds the password.

#include "platform/Outcome.h"
#include "platform/Transfer.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QIODevice;

namespace platform {

namespace curl {
class Easy;
}

struct FtpEntry {
    QString name;
    bool isDir = false;
    qint64 size = -1;   // -1 when the server does not say
    QDateTime modified; // UTC; invalid when the server does not say
};

class FtpSession {
public:
    // No overall limit by default: an upload of a large archive may take long; a stall still fails.
    static constexpr Timeouts defaultTimeouts{15000, 0, 60};

    FtpSession();
    ~FtpSession();
    FtpSession(const FtpSession &) = delete;
    FtpSession &operator=(const FtpSession &) = delete;

    void setHost(const QString &host, int port = 21);
    void setAccount(const QString &user, const QString &password);
    void setPassive(bool passive) { passive_ = passive; }
    void setTimeouts(const Timeouts &timeouts) { timeouts_ = timeouts; }
    void setProgress(Progress progress) { progress_ = std::move(progress); }

    QString host() const { return host_; }
    int port() const { return port_; }
    QString user() const { return user_; }
    bool passive() const { return passive_; }

    // Logs in; the current folder becomes the account's home folder.
    bool connect();
    void disconnect();
    bool isConnected() const { return connected_; }
    QString currentDir() const { return cwd_; }

    bool changeDir(const QString &dir);
    bool makeDir(const QString &dir); // with its parents; a folder that exists already is fine
    bool removeDir(const QString &dir);
    Outcome upload(const QString &localPath, const QString &remoteName);
    Outcome uploadBytes(const QByteArray &data, const QString &remoteName);
    // The local file is written only when the whole remote file arrived.
    bool download(const QString &remoteName, const QString &localPath);
    bool remove(const QString &remoteName);
    bool rename(const QString &from, const QString &to);
    bool exists(const QString &remoteName);

    // Names in the current folder (files and folders), or nullopt on failure.
    std::optional<QStringList> list();
    // The same with type, size and time (MLSD); nullopt also when the server lacks MLSD.
    std::optional<QList<FtpEntry>> listDetailed();

    // curl's error text and the server's last reply of the failed operation.
    QString lastError() const { return lastError_; }

private:
    QString absolute(const QString &remote) const;
    QByteArray baseUrl() const;
    QByteArray urlFor(const QString &absolutePath, bool isDir) const;
    bool validName(const QString &remote);
    // One exchange: raw commands (run after log-in) and optionally a transfer on `url`.
    bool exchange(const QByteArray &url, const QStringList &commands, QIODevice *sink = nullptr,
                  QIODevice *source = nullptr, qint64 size = -1, const char *listCommand = nullptr);
    bool command(const QStringList &commands) { return exchange(baseUrl(), commands); }
    bool store(QIODevice &source, const QString &remoteName);
    std::optional<QStringList> namesIn(const QString &absoluteDir);
    std::optional<QByteArray> listing(const QString &absoluteDir, const char *listCommand);
    bool fail(const QString &error);

    QString host_;
    int port_ = 21;
    QString user_;
    QString password_;
    bool passive_ = true;
    Timeouts timeouts_ = defaultTimeouts;
    Progress progress_;
    bool connected_ = false;
    QString cwd_ = "/";
    QString lastError_;
    std::unique_ptr<curl::Easy> easy_;
};

} // namespace platform
