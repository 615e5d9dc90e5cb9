/*
 * Runs one transfer at a time on a reusable libcurl handle. prepare() wipes the previous
 * transfer's options and flags, setUrl() and receiveInto() or sendFrom() describe the new one, and
 * perform() runs it and turns a failure into a sentence for the user plus curl's own detail. The
 * static callbacks get the object back through curl's user pointer and leave flags and the last
 * header line, from which perform() tells why curl stopped. When a refusal callback is set,
 * transfers are confined to loopback: the written address is checked before the start, the real
 * one when a socket opens.
 */
#include "platform/CurlEasy.h"

#include "platform/ToolLog.h"

#include <QIODevice>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace platform {

namespace {

// Built on first use, so it does not depend on the order of static initialisation. An empty
// function means that no limit is in force.
std::function<void(const QString &)> &outsideRefused()
{
    static std::function<void(const QString &)> refused;
    return refused;
}

} // namespace

// Call it before prepare(), which installs the socket check only if the callback is already there.
void limitTransfersToThisMachine(std::function<void(const QString &address)> refused)
{
    outsideRefused() = std::move(refused);
}

} // namespace platform

namespace platform::curl {

namespace {
bool globalInit()
{
    // Once per process, before the first handle: curl_global_init is not safe to call concurrently.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

// The program's words for a transfer that failed; curl's own text goes to the log.
QString transferWords(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("server sconosciuto: il suo nome non si trova in rete");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("il server non risponde");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("il server non ha risposto in tempo");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("collegamento protetto con il server non riuscito");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("accesso al server rifiutato: utente o password errati");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("il server ha negato l'accesso");
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return QStringLiteral("file non trovato sul server");
    case CURLE_REMOTE_DISK_FULL:
        return QStringLiteral("spazio esaurito sul server");
    case CURLE_UPLOAD_FAILED:
        return QStringLiteral("il server non ha accettato il file");
    case CURLE_QUOTE_ERROR:
        return QStringLiteral("il server ha rifiutato il comando");
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("collegamento con il server interrotto");
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("indirizzo non valido");
    case CURLE_TOO_MANY_REDIRECTS:
        return QStringLiteral("troppi rinvii del server ad altri indirizzi");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
        return QStringLiteral("risposta del server non comprensibile");
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_PORT_FAILED:
        return QStringLiteral("canale dei dati FTP non aperto");
    default:
        // The number keeps unlisted codes apart: a source that fails to read ends here as "errore
        // di rete 42".
        return "trasferimento non riuscito (errore di rete " + QString::number(int(code)) + ")";
    }
}

// A host of this machine by its name or its address as written, never resolved.
bool thisMachine(const QString &host)
{
    // QUrl::host() gives an IPv6 address without brackets, hence the bare ::1.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host == u"::1")
        return true;
    const QStringList parts = host.split('.');
    if (parts.size() != 4 || parts[0] != u"127")
        return false;
    for (const QString &p : parts) {
        bool ok = false;
        const int n = p.toInt(&ok);
        if (!ok || n < 0 || n > 255)
            return false;
    }
    return true;
}

// Under the limit, a connection opens only to a loopback address (a redirect's too).
curl_socket_t openOnThisMachine(void *, curlsocktype, struct curl_sockaddr *a)
{
    // Stays false for address families other than the two below, so those are refused.
    bool loopback = false;
    if (a->family == AF_INET) {
        const auto *v4 = reinterpret_cast<const sockaddr_in *>(&a->addr);
        loopback = (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    } else if (a->family == AF_INET6) {
        const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(&a->addr);
        loopback = IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr) != 0;
    }
    if (!loopback) {
        if (const auto &refused = outsideRefused())
            refused(QStringLiteral("a connection to an address outside this machine"));
        // curl takes this as a failed connection, so the user reads the words for
        // CURLE_COULDNT_CONNECT.
        return CURL_SOCKET_BAD;
    }
    return socket(a->family, a->socktype, a->protocol);
}

} // namespace

Easy::Easy()
{
    // curl_ stays null if either step fails. The constructor reports nothing; perform() gives the
    // error later.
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
    // A flag left from the last run would make perform() blame a cancellation or a failed write
    // for an unrelated error. As sink_ and source_ are cleared too, receiveInto() and sendFrom()
    // must come after prepare().
    sink_ = nullptr;
    source_ = nullptr;
    sinkFailed_ = false;
    cancelled_ = false;
    lastReply_.clear();
    // Only the exact list "ftp" counts. It decides whether perform() quotes the server's last
    // line.
    ftp_ = qstrcmp(protocols, "ftp") == 0;
    errorBuffer_[0] = '\0';
    progress_ = progress;
    if (!curl_)
        return;
    // Every option goes back to its default, callbacks included, so whatever a caller sets through
    // handle() must be set again after each prepare().
    curl_easy_reset(curl_);
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, protocols);
    // Redirects have a list of their own in curl; without this one a server could lead the
    // transfer to a protocol the caller did not allow.
    curl_easy_setopt(curl_, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    // Time limits by alarm signals would disturb the program; the threaded resolver keeps them anyway.
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    // The casts matter: curl_easy_setopt is variadic and reads a long here, whatever type was
    // passed.
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, long(timeouts.connectMs));
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, long(timeouts.totalMs));
    if (timeouts.stallSeconds > 0) {
        // Less than 1 byte per second for stallSeconds ends the transfer as timed out, so a slow
        // file may go on while data still moves.
        curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, long(timeouts.stallSeconds));
    }
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Easy::onWrite);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl_, CURLOPT_HEADERFUNCTION, &Easy::onHeader);
    curl_easy_setopt(curl_, CURLOPT_HEADERDATA, this);
    if (outsideRefused())
        curl_easy_setopt(curl_, CURLOPT_OPENSOCKETFUNCTION, &openOnThisMachine);
    // curl calls no progress function until NOPROGRESS is 0; leaving it off here means onProgress
    // never meets an empty progress_.
    if (progress_) {
        curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &Easy::onProgress);
        curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    }
}

void Easy::setUrl(const QByteArray &url)
{
    // Kept besides being given to curl, because perform() checks this text against the limit.
    url_ = url;
    curl_easy_setopt(curl_, CURLOPT_URL, url_.constData());
}

void Easy::receiveInto(QIODevice *sink)
{
    sink_ = sink;
}

void Easy::sendFrom(QIODevice *source, qint64 size)
{
    // Only supplies the bytes: the caller also sets CURLOPT_UPLOAD, and the source must stay open
    // until perform() returns.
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
    if (const auto &refused = outsideRefused()) {
        // curl takes an address without a scheme for http; one without a host it refuses itself.
        QString address = QString::fromUtf8(url_);
        // Without this, QUrl would read "localhost:8080/x" as the scheme "localhost" with no host,
        // and the check below would be skipped.
        if (!address.contains(QLatin1String("://")))
            address.prepend(QLatin1String("http://"));
        const QUrl url(address);
        if (!url.host().isEmpty() && !thisMachine(url.host())) {
            // User info and query can carry passwords or tokens, so the callback does not get
            // them.
            refused(url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
            *error = QStringLiteral("indirizzo fuori da questa macchina");
            return false;
        }
    }
    const CURLcode code = curl_easy_perform(curl_);
    if (code == CURLE_OK)
        return true;
    // The flags come before curl's code, which for a stop by a callback says only that a callback
    // or a write failed.
    if (cancelled_) {
        *error = QStringLiteral("trasferimento annullato");
        return false;
    }
    if (sinkFailed_) {
        *error = QStringLiteral("scrittura dei dati ricevuti non riuscita");
        return false;
    }
    // curl may fail without filling the buffer; its generic text for the code then stands in.
    QString own =
        errorBuffer_[0] ? QString::fromUtf8(errorBuffer_).trimmed() : QString::fromUtf8(curl_easy_strerror(code));
    // For FTP the server's last reply explains the failure.
    const QString reply = ftp_ ? QString::fromUtf8(lastReply_) : QString();
    if (!reply.isEmpty())
        own += " [" + reply + "]";
    // An FTP server's reply code is the program's too: it tells support which refusal it was.
    QString words = transferWords(code);
    // "550 Permission denied" adds "(risposta 550)"; "226 Transfer complete" adds nothing, since
    // codes below 400 are not refusals.
    if (reply.size() >= 3 && reply.at(0).isDigit() && reply.at(1).isDigit() && reply.at(2).isDigit() &&
        reply.at(0) >= u'4')
        words += " (risposta " + reply.left(3) + ")";
    *error = toolFailure(QStringLiteral("libcurl"), words, own);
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
    // Without a sink the bytes still count as taken, or curl would stop.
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
    // A read of 0 tells curl that the upload is complete; a negative one is a device error and
    // must abort, or a truncated file would pass as whole.
    const qint64 n = e->source_ ? e->source_->read(data, qint64(size * count)) : 0;
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

size_t Easy::onHeader(char *data, size_t size, size_t count, void *self)
{
    // For FTP these are the server's replies: the last one explains a failure.
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    // The blank line that closes HTTP headers must not replace the last real one.
    if (!line.isEmpty())
        static_cast<Easy *>(self)->lastReply_ = line;
    return size * count;
}

int Easy::onProgress(void *self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow)
{
    auto *e = static_cast<Easy *>(self);
    // Both directions are added because the idle one stays at 0: an upload at 300 of 1000 bytes
    // gives (300, 1000). A false answer from progress_ cancels, and the nonzero return makes curl
    // stop.
    if (e->progress_(qint64(dlNow + ulNow), qint64(dlTotal + ulTotal)))
        return 0;
    e->cancelled_ = true;
    return 1;
}

} // namespace platform::curl
