#pragma once
// Runs an external program and waits for it: a program and its arguments (never a shell line, so no
// argument is ever re-read by a shell), an optional working folder and input, a time limit after
// which the program is killed, and a flag with which another thread stops it sooner. A program
// started here ends with the program that started it, however that ends.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>

namespace platform {

struct ProcessResult {
    bool started = false;  // false: the program was not found or could not run
    bool timedOut = false; // killed at the time limit
    bool crashed = false;  // ended by a signal
    bool stopped = false;  // killed because the stop flag was raised
    int exitCode = -1;
    QByteArray out; // standard output
    QByteArray err; // standard error
    QString error;  // what went wrong, for the log; empty when the program ran to its end

    bool ok() const { return started && !timedOut && !crashed && !stopped && exitCode == 0; }
};

class ProcessRunner {
public:
    // A time limit of 0 or less: none.
    explicit ProcessRunner(int timeoutMs = 60000) : timeoutMs_(timeoutMs) {}

    ProcessRunner &setWorkingDir(const QString &dir)
    {
        workingDir_ = dir;
        return *this;
    }
    ProcessRunner &setInput(const QByteArray &bytes)
    {
        input_ = bytes;
        return *this;
    }
    ProcessRunner &setTimeout(int ms)
    {
        timeoutMs_ = ms;
        return *this;
    }
    // The address space the program may take, in bytes (0: no limit); past it its allocations fail
    // and it ends, as a crash or an error of its own.
    ProcessRunner &setMemoryLimit(qint64 bytes)
    {
        memoryLimit_ = bytes;
        return *this;
    }

    // A session (and process group) of its own, ended whole: at the time limit, at a stop and after
    // the program's end, whatever it started is killed with it. For a launcher that leaves the work
    // to a child (LibreOffice's soffice and its soffice.bin). Its watchdog shows as "zux-sentinella";
    // killed while the helper runs, the helper's session is ended at once and the run fails.
    ProcessRunner &setOwnSession(bool own)
    {
        ownSession_ = own;
        return *this;
    }
    // Read while the program runs: once true, the program is killed and the result says `stopped`.
    ProcessRunner &setStop(const std::atomic<bool> *stop)
    {
        stop_ = stop;
        return *this;
    }

    // Searched in PATH when `program` holds no folder.
    ProcessResult run(const QString &program, const QStringList &arguments) const;

private:
    QString workingDir_;
    QByteArray input_;
    int timeoutMs_;
    qint64 memoryLimit_ = 0;
    bool ownSession_ = false;
    const std::atomic<bool> *stop_ = nullptr;
};

// SIGTERM, SIGHUP and SIGINT (a shutdown, a logout, Ctrl+C) end every program started here, with
// whatever a session of its own holds, before the program itself ends as the signal asks. Called
// once at the program's start.
void endHelpersOnSignals();

} // namespace platform
