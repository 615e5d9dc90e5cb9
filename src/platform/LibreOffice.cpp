#include "platform/LibreOffice.h"

#include "platform/Failures.h"
#include "platform/LongStep.h"
#include "platform/Process.h"
#include "platform/ToolLog.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <atomic>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace platform::spreadsheet {

namespace {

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
    return "LibreOffice non ha convertito il file";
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
    // An encoded URL: LibreOffice takes "file:///a b/..." for a bad address and hangs.
    const QString profile =
        QString::fromLatin1(QUrl::fromLocalFile(QDir(workDir).absoluteFilePath("profile")).toEncoded());
    QStringList arguments{"--headless", "--norestore", "--nolockcheck", "-env:UserInstallation=" + profile};
    arguments << "--convert-to" << filter << "--outdir" << workDir << source;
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
    const QString converted =
        QDir(workDir).filePath(QFileInfo(source).completeBaseName() + '.' + filter.section(':', 0, 0));
    if (r.ok() && QFileInfo(converted).isFile())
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
