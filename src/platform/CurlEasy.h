#pragma once
// One libcurl easy handle with what the HTTP client and the FTP session share: the once-only global
// set-up, time limits, progress, body sink and source, the error buffer and the server's last
// reply line. Internal to the platform layer.

#include "platform/Transfer.h"

#include <QByteArray>
#include <QString>
#include <curl/curl.h>

class QIODevice;

namespace platform::curl {

// A curl_slist that frees itself.
class List {
public:
    List() = default;
    ~List() { curl_slist_free_all(list_); }
    List(const List &) = delete;
    List &operator=(const List &) = delete;
    void append(const QByteArray &line) { list_ = curl_slist_append(list_, line.constData()); }
    curl_slist *get() const { return list_; }

private:
    curl_slist *list_ = nullptr;
};

class Easy {
public:
    Easy();
    ~Easy();
    Easy(const Easy &) = delete;
    Easy &operator=(const Easy &) = delete;

    CURL *handle() const { return curl_; }

    // Clears the options of the previous transfer (live connections stay) and sets the common ones:
    // the allowed protocols, time limits, progress, no signals.
    void prepare(const char *protocols, const Timeouts &timeouts, const Progress &progress);
    // The address of the transfer.
    void setUrl(const QByteArray &url);
    // Received bytes go to `sink` (nullptr: they are dropped); uploaded bytes come from `source`.
    void receiveInto(QIODevice *sink);
    void sendFrom(QIODevice *source, qint64 size);

    // Runs the transfer; on failure `error` holds curl's text (never the password: it is not in the URL).
    bool perform(QString *error);
    long responseCode() const;
    QByteArray lastReply() const { return lastReply_; }

private:
    static size_t onWrite(char *data, size_t size, size_t count, void *self);
    static size_t onRead(char *data, size_t size, size_t count, void *self);
    static size_t onHeader(char *data, size_t size, size_t count, void *self);
    static int onProgress(void *self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);

    CURL *curl_ = nullptr;
    QByteArray url_;
    bool ftp_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    QIODevice *sink_ = nullptr;
    QIODevice *source_ = nullptr;
    bool sinkFailed_ = false;
    bool cancelled_ = false;
    Progress progress_;
    QByteArray lastReply_;
};

} // namespace platform::curl
