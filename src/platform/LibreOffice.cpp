#include "platform/LibreOffice.h"

#include "platform/Process.h"
#include "platform/ToolLog.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace platform::spreadsheet {

QString convertWithLibreOffice(const QString &source, const QString &filter, const QString &workDir, QString *error)
{
    const QString profile = QUrl::fromLocalFile(QDir(workDir).filePath("profile")).toString();
    const ProcessResult r = ProcessRunner(120000).setWorkingDir(workDir).run(
        "soffice", {"--headless", "--norestore", "--nolockcheck", "-env:UserInstallation=" + profile, "--convert-to",
                    filter, "--outdir", workDir, source});
    const QString converted =
        QDir(workDir).filePath(QFileInfo(source).completeBaseName() + '.' + filter.section(':', 0, 0));
    if (r.ok() && QFileInfo(converted).isFile())
        return converted;
    if (error) {
        // What soffice printed stays in the log; the caller's box says it in the program's words.
        const QString detto = (r.error + " " + QString::fromLocal8Bit(r.err)).trimmed();
        *error = !r.started   ? toolFailure("LibreOffice", "LibreOffice (soffice) non disponibile", detto)
                 : r.timedOut ? toolFailure("LibreOffice", "LibreOffice non ha finito la conversione in tempo", detto)
                              : toolFailure("LibreOffice", "LibreOffice non ha convertito il foglio", detto);
    }
    return {};
}

} // namespace platform::spreadsheet
