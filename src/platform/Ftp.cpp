/*
 * Runs FTP operations through one curl handle, kept until the next connect() or disconnect() so
 * that the log-in can be reused. Operations on a name check it and the connection, make the path
 * absolute from cwd_, and go through exchange(), which sets curl up for an upload, a download or
 * listing, or bare commands. The current folder is kept on this side: curl is told not to walk
 * folders, so paths go out in full. Failures leave their text in lastError_, and store() also
 * reports them to the failures hook.
 */
#include "platform/Ftp.h"

#include "platform/CurlEasy.h"
#include "platform/Failures.h"
#include "platform/Paths.h"
#include "platform/WriteProbe.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTimeZone>
#include <QUrl>

namespace platform {

namespace {

// exchange() recognises this list command by the array's address, not by its text, so pass
// nameList itself and never a literal "NLST".
const char nameList[] = "NLST";
const char machineList[] = "MLSD";

QString parentOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    // "/a/b" gives "/a"; "/a", with its slash at 0, gives "/", and so does a path with no slash
    // (-1).
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString baseName(const QString &path)
{
    // With no slash, lastIndexOf gives -1 and mid(0) returns the whole text.
    return path.mid(path.lastIndexOf('/') + 1);
}

QStringList lines(const QByteArray &text)
{
    QStringList out;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            out << QString::fromUtf8(line);
    }
    return out;
}

// One MLSD line: "type=file;size=12;modify=20240131120000; name".
std::optional<FtpEntry> parseMachineLine(const QString &line)
{
    // Only the first space separates facts from name, so "type=file; a b;c.txt" keeps the name "a
    // b;c.txt".
    const qsizetype space = line.indexOf(' ');
    if (space < 0)
        return std::nullopt;
    FtpEntry e;
    e.name = line.mid(space + 1);
    QString type;
    for (const QString &fact : line.left(space).split(';', Qt::SkipEmptyParts)) {
        const QString key = fact.section('=', 0, 0).toLower();
        const QString value = fact.section('=', 1);
        if (key == "type")
            type = value.toLower();
        else if (key == "size")
            e.size = value.toLongLong();
        else if (key == "modify") {
            // Cutting at 14 characters drops fractions of a second, which the format would not
            // accept. The result first counts as local time; setTimeZone then changes the zone and
            // not the clock, so 12:00 stays 12:00.
            e.modified = QDateTime::fromString(value.left(14), "yyyyMMddHHmmss");
            e.modified.setTimeZone(QTimeZone::utc()); // MLSD times are UTC
        }
    }
    // These describe the listed folder itself and its parent, not something inside it.
    if (type == "cdir" || type == "pdir")
        return std::nullopt;
    e.isDir = type == "dir";
    return e;
}

} // namespace

FtpSession::FtpSession() : easy_(std::make_unique<curl::Easy>()) {}

FtpSession::~FtpSession() = default;

void FtpSession::setHost(const QString &host, int port)
{
    host_ = host.trimmed();
    port_ = port;
}

void FtpSession::setAccount(const QString &user, const QString &password)
{
    user_ = user;
    password_ = password;
}

QByteArray FtpSession::baseUrl() const
{
    const QString host = host_.contains(':') ? '[' + host_ + ']' : host_;
    return "ftp://" + host.toUtf8() + ':' + QByteArray::number(port_) + '/';
}

QByteArray FtpSession::urlFor(const QString &absolutePath, bool isDir) const
{
    // "%2F" first: the path is taken from the server's root, not from the log-in folder.
    QByteArrayList segments;
    // Each segment is encoded by itself so that the slashes between them survive: "/dati/a b.txt"
    // ends as "%2Fdati/a%20b.txt".
    for (const QString &s : absolutePath.split('/', Qt::SkipEmptyParts))
        segments << QUrl::toPercentEncoding(s);
    QByteArray url = baseUrl() + "%2F" + segments.join('/');
    // The final slash makes curl list the folder instead of fetching a file of that name. The root
    // needs none, since "%2F" already decodes to a slash.
    if (isDir && !segments.isEmpty())
        url += '/';
    return url;
}

QString FtpSession::absolute(const QString &remote) const
{
    const QString path = remote.startsWith('/') ? remote : cwd_ + '/' + remote;
    // Resolves ".." here, so the server gets a plain path: from /a/b, "../c" becomes /a/c.
    return QDir::cleanPath(path);
}

bool FtpSession::fail(const QString &error)
{
    lastError_ = error;
    return false;
}

bool FtpSession::validName(const QString &remote)
{
    // A line break would end the FTP command and start another.
    if (remote.trimmed().isEmpty() || remote.contains('\r') || remote.contains('\n') || remote.contains(QChar(0)))
        return fail(QStringLiteral("nome remoto non valido"));
    // Checked here too, so that one call guards an operation before its URL or command is built.
    if (!connected_)
        return fail(QStringLiteral("sessione FTP non connessa"));
    return true;
}

bool FtpSession::exchange(const QByteArray &url, const QStringList &commands, QIODevice *sink, QIODevice *source,
                          qint64 size, const char *listCommand)
{
    lastError_.clear();
    // Must come before the options below, because it resets the handle.
    easy_->prepare("ftp", timeouts_, progress_);
    CURL *c = easy_->handle();
    const QByteArray user = user_.toUtf8();
    const QByteArray password = password_.toUtf8();
    easy_->setUrl(url);
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    // Paths are always absolute: no folder walking, one command per operation.
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    // "-" asks for active mode on curl's default local address; a null pointer selects passive
    // mode.
    curl_easy_setopt(c, CURLOPT_FTPPORT, passive_ ? nullptr : "-");
    // curl keeps only the pointer to this list, so it has to live until perform() returns.
    curl::List quote;
    for (const QString &cmd : commands)
        quote.append(cmd.toUtf8());
    curl_easy_setopt(c, CURLOPT_QUOTE, quote.get());
    // A source wins over a sink. With neither, NOBODY leaves just the log-in and the quoted
    // commands, with no data transfer.
    if (source) {
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        easy_->sendFrom(source, size);
    } else if (sink) {
        easy_->receiveInto(sink);
        if (listCommand == nameList)
            curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 1L);
        else if (listCommand)
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, listCommand);
    } else {
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    }
    QString error;
    if (easy_->perform(&error))
        return true;
    return fail(error);
}

bool FtpSession::connect()
{
    // A new control connection, so that the log-in is really checked.
    disconnect();
    if (host_.isEmpty())
        return fail(QStringLiteral("server FTP non indicato"));
    // A bare address with no commands does nothing but log in, which tests host and account
    // together.
    if (!exchange(baseUrl(), {}))
        return false;
    char *entry = nullptr;
    // The text belongs to curl's handle and is copied into cwd_. A server that names no absolute
    // folder leaves cwd_ at "/", as disconnect() set it.
    if (curl_easy_getinfo(easy_->handle(), CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry && *entry == '/')
        cwd_ = QDir::cleanPath(QString::fromUtf8(entry));
    connected_ = true;
    return true;
}

void FtpSession::disconnect()
{
    // Dropping the handle sends QUIT and closes the control connection.
    easy_ = std::make_unique<curl::Easy>();
    connected_ = false;
    cwd_ = "/";
}

bool FtpSession::changeDir(const QString &dir)
{
    if (!validName(dir))
        return false;
    const QString target = absolute(dir);
    // The CWD only proves that the folder exists and can be entered. cwd_ changes after it
    // succeeds, so a failed call leaves the old folder in use.
    if (!command({"CWD " + target}))
        return false;
    cwd_ = target;
    return true;
}

bool FtpSession::makeDir(const QString &dir)
{
    if (!validName(dir))
        return false;
    const QString target = absolute(dir);
    QStringList commands;
    QString path;
    // "*": a folder that is there already fails MKD, and that is fine; the CWD at the end tells.
    for (const QString &segment : target.split('/', Qt::SkipEmptyParts)) {
        // Parents come first: "/a/b" sends MKD /a, MKD /a/b, then CWD /a/b.
        path += '/' + segment;
        commands << "*MKD " + path;
    }
    commands << "CWD " + target;
    return command(commands);
}

bool FtpSession::removeDir(const QString &dir)
{
    return validName(dir) && command({"RMD " + absolute(dir)});
}

bool FtpSession::remove(const QString &remoteName)
{
    return validName(remoteName) && command({"DELE " + absolute(remoteName)});
}

bool FtpSession::rename(const QString &from, const QString &to)
{
    // The order is fixed by FTP: RNTO must directly follow RNFR. curl stops at the first refused
    // command, so a missing source never reaches RNTO.
    return validName(from) && validName(to) && command({"RNFR " + absolute(from), "RNTO " + absolute(to)});
}

bool FtpSession::store(QIODevice &source, const QString &remoteName)
{
    // An invalid name fails both conditions and falls through to the report with the text
    // validName() left in lastError_.
    if (validName(remoteName) && writeprobe::fails(absolute(remoteName), "store"))
        fail("trasferimento non riuscito: " + QString::fromLatin1(writeprobe::FailureText));
    else if (validName(remoteName) &&
             exchange(urlFor(absolute(remoteName), false), {}, nullptr, &source, source.size()))
        return true;
    failures::report("invio FTP di " + remoteName + " non riuscito [ " + lastError_ + " ]");
    return false;
}

Outcome FtpSession::upload(const QString &localPath, const QString &remoteName)
{
    const writeprobe::Writer writer(remoteName, "upload");
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return fail("file locale non leggibile: " + localPath + " (" + file.errorString() + ")");
    return store(file, remoteName);
}

Outcome FtpSession::uploadBytes(const QByteArray &data, const QString &remoteName)
{
    const writeprobe::Writer writer(remoteName, "uploadBytes");
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return store(buffer, remoteName);
}

bool FtpSession::download(const QString &remoteName, const QString &localPath)
{
    if (!validName(remoteName))
        return false;
    // QSaveFile writes to a temporary file and replaces localPath only on commit, so a broken
    // transfer leaves an earlier local file as it was.
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly))
        return fail("file locale non scrivibile: " + localPath + " (" + file.errorString() + ")");
    if (!exchange(urlFor(absolute(remoteName), false), {}, &file)) {
        file.cancelWriting();
        return false;
    }
    if (QString why; !paths::commitSaveFile(file, "download", &why))
        return fail("file locale non scrivibile: " + localPath + " (" + why + ")");
    return true;
}

std::optional<QByteArray> FtpSession::listing(const QString &absoluteDir, const char *listCommand)
{
    // Listings take no remote name and so do not pass through validName(); the connection is
    // checked here instead.
    if (!connected_) {
        fail(QStringLiteral("sessione FTP non connessa"));
        return std::nullopt;
    }
    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    if (!exchange(urlFor(absoluteDir, true), {}, &buffer, nullptr, -1, listCommand))
        return std::nullopt;
    return text;
}

std::optional<QStringList> FtpSession::namesIn(const QString &absoluteDir)
{
    const std::optional<QByteArray> text = listing(absoluteDir, nameList);
    if (!text)
        return std::nullopt;
    // Reducing "/pub/a.txt" to "a.txt" lets exists() compare these entries with a bare name.
    QStringList names;
    // Some servers answer NLST with paths.
    for (const QString &line : lines(*text))
        if (const QString name = baseName(line); name != "." && name != "..")
            names << name;
    return names;
}

std::optional<QStringList> FtpSession::list()
{
    return namesIn(cwd_);
}

std::optional<QList<FtpEntry>> FtpSession::listDetailed()
{
    const std::optional<QByteArray> text = listing(cwd_, machineList);
    if (!text)
        return std::nullopt;
    QList<FtpEntry> entries;
    // Lines that do not parse, and the entries for the folder itself and its parent, are left out
    // without failing the listing.
    for (const QString &line : lines(*text))
        if (std::optional<FtpEntry> e = parseMachineLine(line))
            entries << *e;
    return entries;
}

bool FtpSession::exists(const QString &remoteName)
{
    if (!validName(remoteName))
        return false;
    const QString path = absolute(remoteName);
    // The root has no parent whose listing could name it.
    if (path == "/")
        return true;
    const std::optional<QStringList> names = namesIn(parentOf(path));
    // False also covers a listing that failed. lastError_ tells the two apart: exchange() clears
    // it first, so it stays empty when the name is merely absent.
    return names && names->contains(baseName(path));
}

} // namespace platform
