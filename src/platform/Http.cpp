/*
 * Each public call describes itself as a Request, whose setup callback chooses the method and
 * body, and passes it to run(). There the URL and headers are checked, the curl handle is
 * prepared, the transfer is performed and an HttpResult is filled. The handle, the timeouts and
 * the progress callback belong to the client and serve successive calls, so one client carries one
 * request at a time. Bodies are lent to curl by pointer or reference; this works because run()
 * returns only after the transfer has ended. Failures come back in the result, with ok false and a
 * text in error.
 */
#include "platform/Http.h"

#include "platform/CurlEasy.h"
#include "platform/Failures.h"
#include "platform/Paths.h"
#include "platform/WriteProbe.h"

#include <QBuffer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <functional>

namespace platform {

namespace {

// The URL as curl wants it: blanks and accented letters typed into an address are encoded, as a
// browser would do. Delimiters the caller wrote stay as they are.
bool checkedUrl(const QString &text, QByteArray *encoded)
{
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https"))
        return false;
    *encoded = url.toEncoded(QUrl::RemoveFragment);
    return true;
}

// Compares only the part before the first colon, trimmed and without regard to case, so
// "content-type : text/xml" counts as a Content-Type header.
bool hasHeader(const QStringList &headers, const QString &name)
{
    for (const QString &h : headers)
        if (h.section(':', 0, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray utf8(const QString &s)
{
    return s.toUtf8();
}

// Shared by get() and download(). HTTPGET also puts a handle that last sent a POST back to GET.
void asGet(CURL *c)
{
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
}

} // namespace

// What run() needs to know about one call. The callers initialise it by position, so a change in
// the order of these fields must be made in every initialiser too.
class HttpClient::Request {
public:
    QString url;
    QStringList headers;
    QString contentType;
    // Borrowed, not owned: the device must be open for writing and outlive run().
    QIODevice *sink = nullptr; // nullptr: into the result's body
    // Called by run() after the common options are set and just before the transfer, so what it
    // sets wins over them.
    std::function<void(CURL *)> setup;
};

QString HttpResult::text() const
{
    // The quotes around the value are optional: both charset=ISO-8859-1 and charset="ISO-8859-1"
    // give "iso-8859-1". Without a charset the capture is empty and the body is read as UTF-8.
    static const QRegularExpression charset("charset\\s*=\\s*\"?([^\";\\s]+)",
                                            QRegularExpression::CaseInsensitiveOption);
    const QString name = charset.match(contentType).captured(1).toLower();
    if (name == "iso-8859-1" || name == "latin1" || name == "iso-8859-15" || name == "windows-1252")
        return QString::fromLatin1(body);
    return QString::fromUtf8(body);
}

QString HttpResult::innerBodyText() const
{
    static const QRegularExpression open("<body\\b[^>]*>", QRegularExpression::CaseInsensitiveOption);
    const QString all = text();
    const QRegularExpressionMatch m = open.match(all);
    if (!m.hasMatch())
        return all;
    const qsizetype start = m.capturedEnd();
    // The last closing tag is taken, so an earlier "</body>" inside a script does not cut the
    // text. With no closing tag the search gives -1, which is below start, and the text runs to
    // its end: for "<body class=x>ok" start is 14, end becomes 16 and "ok" is returned.
    qsizetype end = all.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive);
    if (end < start)
        end = all.size();
    return all.mid(start, end - start);
}

FormPart FormPart::text(const QString &name, const QString &value)
{
    FormPart p;
    p.name = name;
    p.data = value.toUtf8();
    return p;
}

// Only the path is stored; the file is opened when the request is sent, so it must still exist
// then.
FormPart FormPart::file(const QString &name, const QString &path, const QString &contentType, const QString &fileName)
{
    FormPart p;
    p.name = name;
    p.filePath = path;
    p.fileName = fileName.isEmpty() ? QFileInfo(path).fileName() : fileName;
    p.contentType = contentType;
    return p;
}

// The content comes from memory because filePath stays empty, which is what postMultipart() tests
// to choose between data and file.
FormPart FormPart::bytes(const QString &name, const QByteArray &data, const QString &fileName,
                         const QString &contentType)
{
    FormPart p;
    p.name = name;
    p.data = data;
    p.fileName = fileName;
    p.contentType = contentType;
    return p;
}

HttpClient::HttpClient(const Timeouts &timeouts) : timeouts_(timeouts), easy_(std::make_unique<curl::Easy>()) {}

HttpClient::~HttpClient() = default;

// Returns early, without touching the handle, when the URL or a header is refused; status is then
// 0 and nothing is reported to failures.
HttpResult HttpClient::run(Request &r)
{
    HttpResult res;
    QByteArray url;
    if (!checkedUrl(r.url, &url)) {
        res.error = QStringLiteral("indirizzo non valido");
        return res;
    }
    curl::List headers;
    for (const QString &h : r.headers) {
        // A line break would end this header and start another one on the wire, so the whole
        // request is refused rather than the line being repaired.
        if (h.contains('\r') || h.contains('\n')) {
            res.error = QStringLiteral("intestazione HTTP non valida (contiene un a capo)");
            return res;
        }
        headers.append(utf8(h));
    }
    // Sending both would give the request two Content-Type lines, so the caller's own header
    // replaces the default.
    if (!r.contentType.isEmpty() && !hasHeader(r.headers, "Content-Type"))
        headers.append(utf8("Content-Type: " + r.contentType));
    // No "Expect: 100-continue" round trip before a large body: some servers never answer it.
    headers.append("Expect:");

    // Comes before the other options: the URL, the headers, the sink and the caller's setup are
    // then applied to the prepared handle.
    easy_->prepare("http,https", timeouts_, progress_);
    CURL *c = easy_->handle();
    easy_->setUrl(url);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    // Up to five redirects are followed; status, content type and body then describe the last
    // answer. By default libcurl turns a POST into a GET on a 301, 302 or 303.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    // Writes straight into res.body, so both must stay alive until perform() returns. When the
    // request has a sink the buffer is unused and the body stays empty.
    QBuffer buffer(&res.body);
    buffer.open(QIODevice::WriteOnly);
    easy_->receiveInto(r.sink ? r.sink : &buffer);
    if (r.setup)
        r.setup(c);

    // True means that the exchange completed, whatever the status: a 404 is done but not ok.
    const bool done = easy_->perform(&res.error);
    // A request that got no answer; an answer that is an error status is its caller's to read.
    if (!done)
        failures::report("richiesta a " + QUrl(r.url).host() + " non riuscita [ " + res.error + " ]");
    res.status = int(easy_->responseCode());
    // The string belongs to the curl handle and is valid only until its next use, so it is copied
    // into the result.
    char *type = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        res.contentType = QString::fromUtf8(type);
    // Both conditions count: an answer that breaks off after a 200 header keeps status 200 but is
    // not ok, and error keeps curl's text. A completed 404 gets "HTTP 404", with its body still in
    // the result.
    res.ok = done && res.status >= 200 && res.status < 300;
    if (done && !res.ok)
        res.error = "HTTP " + QString::number(res.status);
    return res;
}

HttpResult HttpClient::get(const QString &url, const QStringList &headers)
{
    Request r{url, headers, {}, nullptr, asGet};
    return run(r);
}

HttpResult HttpClient::deleteResource(const QString &url, const QStringList &headers)
{
    // CUSTOMREQUEST changes only the method word; no body is set.
    Request r{url, headers, {}, nullptr, [](CURL *c) { curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "DELETE"); }};
    return run(r);
}

HttpResult HttpClient::post(const QString &url, const QByteArray &body, const QString &contentType,
                            const QStringList &headers)
{
    // POSTFIELDS keeps the pointer and does not copy, so body must live until run() returns. The
    // explicit size lets a body with zero bytes go out whole instead of ending at the first one.
    Request r{url, headers, contentType, nullptr, [&body](CURL *c) {
                  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
                  curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
              }};
    return run(r);
}

HttpResult HttpClient::postFile(const QString &url, const QString &file, const QByteArray &body,
                                const QString &contentType, const QStringList &headers)
{
    // Asked before anything is sent: on a failure the result has status 0 and no connection is
    // made.
    if (writeprobe::fails(file, "postFile")) {
        HttpResult res;
        res.error = QString::fromLatin1(writeprobe::FailureText);
        failures::report("invio di " + file + " a " + QUrl(url).host() + " non riuscito [ " + res.error + " ]");
        return res;
    }
    return post(url, body, contentType, headers);
}

HttpResult HttpClient::postStream(const QString &url, QIODevice &body, qint64 size, const QString &contentType,
                                  const QStringList &headers)
{
    // The device is read while run() performs the transfer, so it must be open and positioned at
    // the first byte to send, with `size` bytes left to read.
    Request r{url, headers, contentType, nullptr, [this, &body, size](CURL *c) {
                  curl_easy_setopt(c, CURLOPT_POST, 1L);
                  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(size));
                  easy_->sendFrom(&body, size);
              }};
    return run(r);
}

HttpResult HttpClient::postForm(const QString &url, const FormFields &fields, const QStringList &headers)
{
    // encodeQuery() returns percent-encoded ASCII, so the Latin-1 conversion loses nothing.
    return post(url, encodeQuery(fields).toLatin1(), "application/x-www-form-urlencoded", headers);
}

HttpResult HttpClient::postJson(const QString &url, const QByteArray &json, const QStringList &headers)
{
    return post(url, json, "application/json", headers);
}

HttpResult HttpClient::postMultipart(const QString &url, const QList<FormPart> &parts, const QStringList &headers)
{
    // Checked before the request starts, so that the error names the unreadable file and no part
    // of the form is sent.
    for (const FormPart &p : parts) {
        if (!p.filePath.isEmpty() && !QFileInfo(p.filePath).isReadable()) {
            HttpResult res;
            res.error = "file da inviare non leggibile: " + p.filePath;
            return res;
        }
    }
    // Declared outside the callback because curl reads the form during the transfer: it has to
    // outlive perform(), and is freed when this method returns. It is created inside the callback
    // because curl_mime_init() needs the handle.
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(nullptr, &curl_mime_free);
    Request r{url, headers, {}, nullptr, [&](CURL *c) {
                  mime.reset(curl_mime_init(c));
                  for (const FormPart &p : parts) {
                      curl_mimepart *part = curl_mime_addpart(mime.get());
                      // The mime functions copy the strings they are given, so the temporaries
                      // here may die at the end of each statement.
                      curl_mime_name(part, utf8(p.name).constData());
                      if (p.filePath.isEmpty())
                          curl_mime_data(part, p.data.constData(), size_t(p.data.size()));
                      else
                          curl_mime_filedata(part, QFile::encodeName(p.filePath).constData());
                      // After filedata, which sets the file's own name.
                      curl_mime_filename(part, p.fileName.isEmpty() ? nullptr : utf8(p.fileName).constData());
                      if (!p.contentType.isEmpty())
                          curl_mime_type(part, utf8(p.contentType).constData());
                  }
                  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
              }};
    return run(r);
}

HttpResult HttpClient::download(const QString &url, const QString &localPath, const QStringList &headers)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an existing
    // file survives a failed download.
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly)) {
        HttpResult res;
        res.error = "impossibile scrivere il file " + localPath + ": " + file.errorString();
        return res;
    }
    Request r{url, headers, {}, &file, asGet};
    HttpResult res = run(r);
    if (!res.ok) {
        // An error page was written to the temporary file too; cancelling drops it.
        file.cancelWriting();
        return res;
    }
    // The answer may have arrived whole and the commit still fail, on a full disk for instance. ok
    // is then turned off while status keeps its 2xx value.
    if (QString why; !paths::commitSaveFile(file, "download", &why)) {
        res.ok = false;
        res.error = "impossibile scrivere il file " + localPath + ": " + why;
    }
    return res;
}

// A blank becomes %20, not "+": "a b&c" gives "a%20b%26c".
QString encodeQueryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Keeps the order of the pairs and any repeated names; an empty list gives an empty string.
QString encodeQuery(const FormFields &fields)
{
    QStringList pairs;
    for (const auto &[name, value] : fields)
        pairs << encodeQueryValue(name) + '=' + encodeQueryValue(value);
    return pairs.join('&');
}

} // namespace platform
