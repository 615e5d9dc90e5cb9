#include "platform/LibreOffice.h"

#include "platform/Failures.h"
#include "platform/LongStep.h"
#include "platform/Process.h"
#include "platform/RunFolders.h"
#include "platform/ToolLog.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace platform::spreadsheet {

namespace {

// Under its memory limit LibreOffice fails as an allocation fails: a library it cannot map, or an
// abort ("Fatal exception: Signal 6") on an allocation refused mid-way.
bool pastMemoryLimit(const ProcessResult &r, const LibreOfficeLimits &limits)
{
    if (limits.memoryBytes <= 0)
        return false;
    static const char *const signs[] = {"failed to map segment", "bad_alloc", "Cannot allocate memory", "out of memory",
                                        "Signal 6"};
    for (const char *sign : signs)
        if (r.err.contains(sign))
            return true;
    return r.exitCode == 128 + SIGABRT;
}

// The user's words for a conversion that did not give its file.
QString reason(const ProcessResult &r, const LibreOfficeLimits &limits)
{
    if (!r.started)
        return "LibreOffice (soffice) non è installato o non si avvia su questa postazione";
    if (r.stopped)
        return "conversione fermata su richiesta";
    if (r.timedOut)
        return QString("LibreOffice non ha finito la conversione entro %1 secondi ed è stato fermato")
            .arg(limits.timeoutMs / 1000.0, 0, 'g', 3);
    if (pastMemoryLimit(r, limits))
        return QString("il file è troppo grande per la conversione: a LibreOffice non è bastata la memoria "
                       "concessa (%1 MB)")
            .arg(limits.memoryBytes / (1024 * 1024));
    return "LibreOffice non ha convertito il file";
}

// The profile's address with every byte but letters, digits, "-._~" and the separators encoded:
// LibreOffice takes a blank for a bad address and hangs, and reads "%41" and ";" in a path as an
// address's own.
QString profileUrl(const QString &workDir)
{
    const QString path = QDir(workDir).absoluteFilePath("profile");
    return "file://" + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
}

// The source as seen from the work folder, where LibreOffice runs: a path it is given relative is
// never read as an address, whatever the folders above are called. "./" keeps a leading "-" a name.
QString fromWorkDir(const QString &source, const QString &workDir)
{
    return "./" + QDir(workDir).relativeFilePath(source);
}

// Where LibreOffice writes its file. It cannot write into a folder whose real path holds a ';',
// however the folder is named to it (relative, as an address, through a link): there it writes into
// a folder of its own under /tmp, and the file is then moved into the work folder.
struct OutputFolder {
    QString argument, path;
    std::unique_ptr<QTemporaryDir> own;
};

bool outputFolder(const QString &workDir, OutputFolder *out, QString *why)
{
    if (!QFileInfo(workDir).canonicalFilePath().contains(';')) {
        out->argument = ".";
        out->path = workDir;
        return true;
    }
    out->own = std::make_unique<QTemporaryDir>(runFolderTemplate("libreoffice", QStringLiteral("/tmp")));
    out->path = out->own->isValid() ? QFileInfo(out->own->path()).canonicalFilePath() : QString();
    if (out->path.isEmpty() || out->path.contains(';')) {
        *why = QString("la cartella temporanea %1 contiene un punto e virgola, che LibreOffice non accetta, e "
                       "non è stato possibile lavorare in /tmp")
                   .arg(QDir::toNativeSeparators(workDir));
        return false;
    }
    out->argument = out->path;
    return true;
}

// The converted file moved from LibreOffice's own folder into the work folder.
bool intoWorkDir(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            ec);
    if (ec == std::errc::cross_device_link) {
        ec.clear();
        std::filesystem::copy_file(std::filesystem::path(from.toStdU16String()),
                                   std::filesystem::path(to.toStdU16String()), ec);
    }
    return !ec;
}

} // namespace

qint64 defaultLibreOfficeMemory()
{
    constexpr qint64 floor = qint64(2) * 1024 * 1024 * 1024;
#ifdef Q_OS_UNIX
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0)
        return qMax(floor, qint64(pages) * pageSize / 4 * 3);
#endif
    return floor;
}

LibreOfficeLimits &libreOfficeLimits()
{
    static LibreOfficeLimits limits;
    return limits;
}

QString convertWithLibreOffice(const QString &source, const QString &filter, const QString &workDir, QString *error)
{
    const LibreOfficeLimits limits = libreOfficeLimits();
    if (!limits.allowed) {
        if (error)
            *error = "la conversione con LibreOffice non è permessa";
        return {};
    }
    OutputFolder output;
    if (QString why; !outputFolder(workDir, &output, &why)) {
        toolLog("### LibreOffice: " + why);
        if (error)
            *error = why;
        return {};
    }
    QStringList arguments{"--headless", "--norestore", "--nolockcheck", "-env:UserInstallation=" + profileUrl(workDir)};
    arguments << "--convert-to" << filter << "--outdir" << output.argument << fromWorkDir(source, workDir);
    std::atomic<bool> stop{false};
    ProcessResult r;
    runLongStep({"Conversione del foglio Excel con LibreOffice in corso, prego attendere...",
                 [&] {
                     r = ProcessRunner(limits.timeoutMs)
                             .setMemoryLimit(limits.memoryBytes)
                             .setOwnSession(true)
                             .setStop(&stop)
                             .setWorkingDir(workDir)
                             .run(limits.program, arguments);
                 },
                 [&stop] { stop = true; }});
    const QString name = QFileInfo(source).completeBaseName() + '.' + filter.section(':', 0, 0);
    const QString written = QDir(output.path).filePath(name), converted = QDir(workDir).filePath(name);
    if (r.ok() && QFileInfo(written).isFile() && (!output.own || intoWorkDir(written, converted)))
        return converted;
    const QString said = QString::fromLocal8Bit(r.err).trimmed();
    const QString how = !r.error.isEmpty() ? r.error
                        : r.exitCode != 0  ? "codice di uscita " + QString::number(r.exitCode)
                                           : QString("nessun file convertito");
    toolLog(QString("### LibreOffice: conversione di %1 non riuscita [ %2 ]%3")
                .arg(QDir::toNativeSeparators(source), how, said.isEmpty() ? QString() : " [ " + said + " ]"));
    if (error)
        *error = reason(r, limits);
    failures::report("conversione di " + QDir::toNativeSeparators(source) + " non riuscita [ " + reason(r, limits) +
                     " ]");
    return {};
}

} // namespace platform::spreadsheet
