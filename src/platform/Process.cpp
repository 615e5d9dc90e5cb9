#include "platform/Process.h"

#include <QDir>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace platform {

ProcessResult ProcessRunner::run(const QString &program, const QStringList &arguments) const
{
    ProcessResult res;
    if (!workingDir_.isEmpty() && !QDir(workingDir_).exists()) {
        res.error = "cartella di lavoro inesistente: " + workingDir_;
        return res;
    }
    QProcess p;
    if (!workingDir_.isEmpty())
        p.setWorkingDirectory(workingDir_);
#ifdef Q_OS_UNIX
    if (memoryLimit_ > 0) {
        const rlim_t limit = rlim_t(memoryLimit_);
        p.setChildProcessModifier([limit] {
            const rlimit r{limit, limit};
            setrlimit(RLIMIT_AS, &r);
        });
    }
#endif
    p.start(program, arguments);
    if (!p.waitForStarted(30000)) {
        res.error = "programma non avviato: " + program + " (" + p.errorString() + ")";
        return res;
    }
    res.started = true;
    if (!input_.isEmpty())
        p.write(input_);
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs_ > 0 ? timeoutMs_ : -1)) {
        p.kill();
        p.waitForFinished(5000);
        res.timedOut = true;
        res.error = "tempo scaduto dopo " + QString::number(timeoutMs_) + " ms: " + program + " terminato";
    } else if (p.exitStatus() == QProcess::CrashExit) {
        res.crashed = true;
        res.error = "programma terminato in modo anomalo: " + program;
    } else {
        res.exitCode = p.exitCode();
    }
    res.out = p.readAllStandardOutput();
    res.err = p.readAllStandardError();
    return res;
}

} // namespace platform
