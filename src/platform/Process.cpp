#include "platform/Process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

#ifdef Q_OS_UNIX
// The processes of session `sid` still alive (zombies wait only for their parent to read them).
QList<pid_t> livingInSession(pid_t sid)
{
    QList<pid_t> found;
#ifdef Q_OS_LINUX
    const QStringList entries = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const pid_t pid = pid_t(entry.toLong(&number));
        if (!number)
            continue;
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid pgrp session ...": the name may hold blanks and brackets.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 3 && fields[0] != "Z" && fields[3].toLong() == long(sid))
            found << pid;
    }
#else
    if (::kill(-sid, 0) == 0)
        found << sid;
#endif
    return found;
}

// Kills the session's process group and every process still in the session (a child may have
// moved to a group of its own), until none is left or a second has passed.
void endSession(pid_t sid)
{
    if (sid <= 0)
        return;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        ::kill(-sid, SIGKILL);
        const QList<pid_t> left = livingInSession(sid);
        if (left.isEmpty() || clock.elapsed() > 1000)
            return;
        for (pid_t pid : left)
            ::kill(pid, SIGKILL);
        QThread::msleep(10);
    }
}
#endif

} // namespace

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
    const rlim_t limit = rlim_t(memoryLimit_ > 0 ? memoryLimit_ : 0);
    const bool own = ownSession_;
    if (limit > 0 || own) {
        p.setChildProcessModifier([limit, own] {
            if (own)
                setsid();
            if (limit > 0) {
                const rlimit r{limit, limit};
                setrlimit(RLIMIT_AS, &r);
            }
        });
    }
#endif
    p.start(program, arguments);
    if (!p.waitForStarted(30000)) {
        res.error = "programma non avviato: " + program + " (" + p.errorString() + ")";
        return res;
    }
    res.started = true;
    const qint64 pid = p.processId();
    auto endProgram = [&] {
#ifdef Q_OS_UNIX
        if (ownSession_) {
            endSession(pid_t(pid));
            return;
        }
#endif
        p.kill();
    };
    if (!input_.isEmpty())
        p.write(input_);
    p.closeWriteChannel();
    // In short slices, so that a stop is seen soon; the time limit counts from the start.
    QElapsedTimer clock;
    clock.start();
    bool finished = false;
    while (!finished) {
        const qint64 left = timeoutMs_ > 0 ? timeoutMs_ - clock.elapsed() : 100;
        if (left <= 0) {
            res.timedOut = true;
            break;
        }
        if (stop_ && stop_->load()) {
            res.stopped = true;
            break;
        }
        finished = p.waitForFinished(int(qMin<qint64>(left, 100))) || p.state() == QProcess::NotRunning;
    }
    if (res.timedOut || res.stopped) {
        endProgram();
        p.waitForFinished(5000);
        res.error = res.stopped
                        ? "fermato su richiesta: " + program
                        : "tempo scaduto dopo " + QString::number(timeoutMs_) + " ms: " + program + " terminato";
    } else if (p.exitStatus() == QProcess::CrashExit) {
        res.crashed = true;
        res.error = "programma terminato in modo anomalo: " + program;
    } else {
        res.exitCode = p.exitCode();
    }
#ifdef Q_OS_UNIX
    // What the program left running when it ended goes with it.
    if (ownSession_ && !res.timedOut && !res.stopped)
        endSession(pid_t(pid));
#endif
    res.out = p.readAllStandardOutput();
    res.err = p.readAllStandardError();
    return res;
}

} // namespace platform
