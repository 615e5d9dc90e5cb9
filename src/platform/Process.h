#pragma once
// Runs an external program and waits for it: a program and its arguments (never a shell line, so no
// argument is ever re-read by a shell), an optional working folder and input, a time limit after
// which the program is killed.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

struct ProcessResult {
    bool started = false;  // false: the program was not found or could not run
    bool timedOut = false; // killed at the time limit
    bool crashed = false;  // ended by a signal
    int exitCode = -1;
    QByteArray out; // standard output
    QByteArray err; // standard error
    QString error;  // what went wrong, for the log; empty when the program ran to its end

    bool ok() const { return started && !timedOut && !crashed && exitCode == 0; }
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

    // Searched in PATH when `program` holds no folder.
    ProcessResult run(const QString &program, const QStringList &arguments) const;

private:
    QString workingDir_;
    QByteArray input_;
    int timeoutMs_;
    qint64 memoryLimit_ = 0;
};

} // namespace platform
