#include "platform/Process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>

#ifdef Q_OS_UNIX
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/resource.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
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

// The helpers running now, for the signal handler: a process by its pid, a session's group as -pid.
// Plain atomics, since the handler may read them at any moment.
constexpr int helperSlots = 64;
std::atomic<pid_t> helpers[helperSlots];

// Holds a helper's place in the list for as long as it runs.
class HelperSlot {
public:
    explicit HelperSlot(pid_t target)
    {
        for (int i = 0; i < helperSlots; ++i) {
            pid_t empty = 0;
            if (helpers[i].compare_exchange_strong(empty, target)) {
                slot_ = i;
                return;
            }
        }
    }
    ~HelperSlot()
    {
        if (slot_ >= 0)
            helpers[slot_] = 0;
    }
    HelperSlot(const HelperSlot &) = delete;
    HelperSlot &operator=(const HelperSlot &) = delete;

private:
    int slot_ = -1;
};

void endHelpersAndDie(int sig)
{
    for (std::atomic<pid_t> &helper : helpers)
        if (const pid_t target = helper.load(); target != 0)
            ::kill(target, SIGKILL);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// The name under which the watchdog shows (ps, top, killall): not the program's, so that killing the
// program by its name leaves the watchdog to end the helper.
constexpr char watchdogName[] = "zux-sentinella";

// In a helper that leads a session of its own: a watchdog process, forked before the helper starts,
// that waits on a pipe whose only writing end the program holds, and kills the session's group when
// that end closes: at the run's end, or when the program dies, even by SIGKILL, which leaves no
// handler a chance. The helper's own children (soffice.bin) are in that group. It holds the only
// writing end of `aliveEnd` until it dies, so the program sees at once a watchdog killed first
// (WatchdogLoss). Only async-signal-safe calls: the fork copies a program with other threads.
void forkWatchdog(int readEnd, int writeEnd, int aliveEnd)
{
    const pid_t group = getpgrp();
    if (fork() != 0)
        return;
    // A group of its own, so that its kill of the session's group does not end the watchdog first.
    setpgid(0, 0);
#ifdef Q_OS_LINUX
    prctl(PR_SET_NAME, watchdogName, 0, 0, 0);
#endif
    ::close(writeEnd);
    dup2(readEnd, 0);
    dup2(aliveEnd, 1);
    for (int fd = 2; fd < 1024; ++fd) // nothing of the program's stays open in it
        ::close(fd);
    char byte;
    while (::read(0, &byte, 1) < 0 && errno == EINTR) {
    }
    const timespec pause{0, 10 * 1000 * 1000};
    for (int i = 0; i < 100 && ::kill(-group, SIGKILL) == 0; ++i)
        nanosleep(&pause, nullptr);
    _exit(0);
}

// In the program, for a helper in a session of its own: a thread that waits for the watchdog's end
// while the helper runs. A watchdog gone before the run's end (killed first, by its pid) can no
// longer end the helper if the program dies next: the thread ends the helper's session at once.
class WatchdogLoss {
public:
    // `aliveEnd`: the reading end of the pipe the watchdog holds; the object takes it over.
    WatchdogLoss(int aliveEnd, pid_t session) : alive_(aliveEnd)
    {
        if (pipe2(stop_, O_CLOEXEC) != 0) {
            stop_[0] = stop_[1] = -1;
            return;
        }
        thread_ = std::thread([this, session] { watch(session); });
    }
    ~WatchdogLoss()
    {
        stop();
        for (int fd : {alive_, stop_[0], stop_[1]})
            if (fd >= 0)
                ::close(fd);
    }
    WatchdogLoss(const WatchdogLoss &) = delete;
    WatchdogLoss &operator=(const WatchdogLoss &) = delete;

    // Called once the run's end is known, before the program ends the session itself.
    void stop()
    {
        if (!thread_.joinable())
            return;
        const char byte = 0;
        while (::write(stop_[1], &byte, 1) < 0 && errno == EINTR) {
        }
        thread_.join();
    }
    bool lost() const { return lost_; }

private:
    void watch(pid_t session)
    {
        pollfd fds[2] = {{alive_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        for (;;) {
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[1].revents != 0)
                return;
            if (fds[0].revents != 0) {
                lost_ = true;
                endSession(session);
                return;
            }
        }
    }
    int alive_;
    int stop_[2] = {-1, -1};
    std::atomic<bool> lost_{false};
    std::thread thread_;
};
#endif

} // namespace

void endHelpersOnSignals()
{
#ifdef Q_OS_UNIX
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction now {};
        if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN)
            continue; // started under nohup: a hang-up is not the program's end
        struct sigaction act {};
        act.sa_handler = endHelpersAndDie;
        sigemptyset(&act.sa_mask);
        sigaction(sig, &act, nullptr);
    }
#endif
}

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
    int watch[2] = {-1, -1}, alive[2] = {-1, -1};
    if (own && (pipe2(watch, O_CLOEXEC) != 0 || pipe2(alive, O_CLOEXEC) != 0)) {
        res.error = "programma non avviato: " + program + " (" + QString::fromLocal8Bit(strerror(errno)) + ")";
        for (int fd : {watch[0], watch[1], alive[0]})
            if (fd >= 0)
                ::close(fd);
        return res;
    }
    // The writing end closes when the run ends, however it ends: the watchdog then ends the session.
    const auto closeWatch = qScopeGuard([&watch, &alive] {
        for (int fd : {watch[0], watch[1], alive[0], alive[1]})
            if (fd >= 0)
                ::close(fd);
    });
    const pid_t parent = getpid();
    p.setChildProcessModifier([limit, own, watch, alive, parent] {
#ifdef Q_OS_LINUX
        // Ends with the program (the thread that started it, which waits for it to the end).
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
#endif
        if (own) {
            setsid();
            forkWatchdog(watch[0], watch[1], alive[1]);
        }
        if (limit > 0) {
            const rlimit r{limit, limit};
            setrlimit(RLIMIT_AS, &r);
        }
    });
#endif
    p.start(program, arguments);
#ifdef Q_OS_UNIX
    for (int *fd : {&watch[0], &alive[1]})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
#endif
    if (!p.waitForStarted(30000)) {
        res.error = "programma non avviato: " + program + " (" + p.errorString() + ")";
        return res;
    }
    res.started = true;
    const qint64 pid = p.processId();
#ifdef Q_OS_UNIX
    const HelperSlot listed(ownSession_ ? -pid_t(pid) : pid_t(pid));
    std::unique_ptr<WatchdogLoss> watchdog;
    if (ownSession_) {
        watchdog = std::make_unique<WatchdogLoss>(alive[0], pid_t(pid));
        alive[0] = -1;
    }
#endif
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
#ifdef Q_OS_UNIX
    if (watchdog)
        watchdog->stop();
#endif
    if (res.timedOut || res.stopped) {
        endProgram();
        p.waitForFinished(5000);
        res.error = res.stopped
                        ? "fermato su richiesta: " + program
                        : "tempo scaduto dopo " + QString::number(timeoutMs_) + " ms: " + program + " terminato";
    } else if (p.exitStatus() == QProcess::CrashExit) {
        res.crashed = true;
        res.error = "programma terminato in modo anomalo: " + program;
#ifdef Q_OS_UNIX
        if (watchdog && watchdog->lost())
            res.error = "sorveglianza del programma terminata: " + program + " fermato con quanto aveva avviato";
#endif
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
