#include "platform/CurlEasy.h"

#include <QIODevice>

namespace platform::curl {

namespace {
bool globalInit()
{
    // Once per process, before the first handle: curl_global_init is not safe to call concurrently.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}
} // namespace

Easy::Easy()
{
    if (globalInit())
        curl_ = curl_easy_init();
}

Easy::~Easy()
{
    if (curl_)
        curl_easy_cleanup(curl_);
}

void Easy::prepare(const char *protocols, const Timeouts &timeouts, const Progress &progress)
{
    sink_ = nullptr;
    source_ = nullptr;
    sinkFailed_ = false;
    cancelled_ = false;
    lastReply_.clear();
    errorBuffer_[0] = '\0';
    progress_ = progress;
    if (!curl_)
        return;
    curl_easy_reset(curl_);
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl_, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    // Time limits by alarm signals would disturb the program; the threaded resolver keeps them anyway.
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, long(timeouts.connectMs));
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, long(timeouts.totalMs));
    if (timeouts.stallSeconds > 0) {
        curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, long(timeouts.stallSeconds));
    }
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Easy::onWrite);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl_, CURLOPT_HEADERFUNCTION, &Easy::onHeader);
    curl_easy_setopt(curl_, CURLOPT_HEADERDATA, this);
    if (progress_) {
        curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &Easy::onProgress);
        curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    }
}

void Easy::receiveInto(QIODevice *sink)
{
    sink_ = sink;
}

void Easy::sendFrom(QIODevice *source, qint64 size)
{
    source_ = source;
    curl_easy_setopt(curl_, CURLOPT_READFUNCTION, &Easy::onRead);
    curl_easy_setopt(curl_, CURLOPT_READDATA, this);
    curl_easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
}

bool Easy::perform(QString *error)
{
    if (!curl_) {
        *error = QStringLiteral("libcurl non inizializzata");
        return false;
    }
    const CURLcode code = curl_easy_perform(curl_);
    if (code == CURLE_OK)
        return true;
    if (cancelled_)
        *error = QStringLiteral("trasferimento annullato");
    else if (sinkFailed_)
        *error = QStringLiteral("scrittura dei dati ricevuti non riuscita");
    else if (errorBuffer_[0])
        *error = QString::fromUtf8(errorBuffer_).trimmed();
    else
        *error = QString::fromUtf8(curl_easy_strerror(code));
    return false;
}

long Easy::responseCode() const
{
    long code = 0;
    if (curl_)
        curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

size_t Easy::onWrite(char *data, size_t size, size_t count, void *self)
{
    auto *e = static_cast<Easy *>(self);
    const qint64 n = qint64(size * count);
    if (!e->sink_)
        return size_t(n);
    if (e->sink_->write(data, n) != n) {
        e->sinkFailed_ = true;
        return 0; // anything but n makes curl stop with a write error
    }
    return size_t(n);
}

size_t Easy::onRead(char *data, size_t size, size_t count, void *self)
{
    auto *e = static_cast<Easy *>(self);
    const qint64 n = e->source_ ? e->source_->read(data, qint64(size * count)) : 0;
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

size_t Easy::onHeader(char *data, size_t size, size_t count, void *self)
{
    // For FTP these are the server's replies: the last one explains a failure.
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (!line.isEmpty())
        static_cast<Easy *>(self)->lastReply_ = line;
    return size * count;
}

int Easy::onProgress(void *self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow)
{
    auto *e = static_cast<Easy *>(self);
    if (e->progress_(qint64(dlNow + ulNow), qint64(dlTotal + ulTotal)))
        return 0;
    e->cancelled_ = true;
    return 1;
}

} // namespace platform::curl
