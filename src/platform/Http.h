#pragma once
// HTTP and HTTPS requests on libcurl: GET, form, JSON and raw POSTs, multipart uploads and downloads
// to a file. Every request has a connect and a total time limit. Nothing here logs: URLs can carry
// tokens and bodies personal data, so callers log masked forms.

#include "platform/Transfer.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

class QIODevice;

namespace platform {

namespace curl {
class Easy;
}

struct HttpResult {
    bool ok = false;     // the exchange completed with a 2xx status
    int status = 0;      // HTTP status; 0 when no answer came
    QByteArray body;     // the answer's bytes (also for an error status); empty for downloads
    QString contentType; // as the server sent it
    QString error;       // curl's error text, or "HTTP <status>"; empty when ok

    // The body as text: Latin-1 when the server says so, else UTF-8.
    QString text() const;
    // For an HTML answer the text between <body ...> and </body>; otherwise the whole text.
    QString innerBodyText() const;
};

// One part of a multipart/form-data upload.
struct FormPart {
    QString name;
    QByteArray data;     // text value or file bytes (when filePath is empty)
    QString filePath;    // a local file sent as the part's content
    QString fileName;    // the file name the server is told; empty for a text field
    QString contentType; // empty: curl's choice

    static FormPart text(const QString &name, const QString &value);
    // The file's own name is sent unless `fileName` is given.
    static FormPart file(const QString &name, const QString &path, const QString &contentType = {},
                         const QString &fileName = {});
    static FormPart bytes(const QString &name, const QByteArray &data, const QString &fileName,
                          const QString &contentType = {});
};

using FormFields = QList<QPair<QString, QString>>;

class HttpClient {
public:
    explicit HttpClient(const Timeouts &timeouts = {});
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    void setTimeouts(const Timeouts &timeouts) { timeouts_ = timeouts; }
    void setProgress(Progress progress) { progress_ = std::move(progress); }

    // `headers` are whole lines, "Name: value". A header line with a line break is refused.
    HttpResult get(const QString &url, const QStringList &headers = {});
    // A DELETE of the resource, with no body.
    HttpResult deleteResource(const QString &url, const QStringList &headers = {});
    // A body of any type; a Content-Type among `headers` wins over `contentType`.
    HttpResult post(const QString &url, const QByteArray &body, const QString &contentType,
                    const QStringList &headers = {});
    // A body that carries the file `file` to the server, as an FTP upload does: the sending is that
    // file's write (WriteProbe.h, writer "postFile"); a failed one is a request not sent.
    HttpResult postFile(const QString &url, const QString &file, const QByteArray &body, const QString &contentType,
                        const QStringList &headers = {});
    // application/x-www-form-urlencoded, names and values percent-encoded (UTF-8).
    HttpResult postForm(const QString &url, const FormFields &fields, const QStringList &headers = {});
    HttpResult postJson(const QString &url, const QByteArray &json, const QStringList &headers = {});
    HttpResult postMultipart(const QString &url, const QList<FormPart> &parts, const QStringList &headers = {});
    // A body read from `body` as it is sent (`size` bytes, announced as Content-Length), so that a
    // large body never has to be held in memory.
    HttpResult postStream(const QString &url, QIODevice &body, qint64 size, const QString &contentType,
                          const QStringList &headers = {});
    // Writes the answer to `localPath` only when the whole of it arrived with a 2xx status;
    // otherwise the file is left as it was.
    HttpResult download(const QString &url, const QString &localPath, const QStringList &headers = {});

private:
    class Request;
    HttpResult run(Request &request);

    Timeouts timeouts_;
    Progress progress_;
    std::unique_ptr<curl::Easy> easy_;
};

// A value percent-encoded (UTF-8) for a query string or a form: only letters, digits and "-._~" stay.
QString encodeQueryValue(const QString &value);
// "a=1&b=2" from pairs, names and values encoded.
QString encodeQuery(const FormFields &fields);

} // namespace platform
