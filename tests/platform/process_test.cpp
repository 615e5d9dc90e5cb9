/*
 * Runs real system programs (echo, sh, sleep, true, python3) through ProcessRunner and checks the
 * ProcessResult. Each run builds its own runner, with the options chained before run(). The
 * results tell a program that did not start from one that started and then failed, ran out of time
 * or crashed.
 */
#include "platform/Process.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::ProcessRunner;

TEST(Process, ArgumentsArriveAsGiven)
{
    // A shell would expand $HOME and *, and cut the line at a;b|c, so the text echo prints matches
    // only if no shell parses the arguments.
    const QStringList args{"due parole", "\"virgolette\"", "'apici'", "$HOME", "a;b|c", "*", "città"};
    const platform::ProcessResult r = ProcessRunner().run("/bin/echo", args);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(QString::fromUtf8(r.out), args.join(' ') + '\n');
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.error.isEmpty());
}

TEST(Process, InputWorkingFolderErrorStreamAndExitCode)
{
    QTemporaryDir dir;
    const platform::ProcessResult r = ProcessRunner()
                                          .setWorkingDir(dir.path())
                                          .setInput("riga 1\nriga 2\n")
                                          .run("/bin/sh", {"-c", "pwd; wc -l; echo errore >&2; exit 3"});
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.exitCode, 3);
    // pwd may print the folder with its links resolved, hence canonicalPath(); the 2 is wc
    // counting the line feeds of the input.
    EXPECT_EQ(QString::fromUtf8(r.out), QDir(dir.path()).canonicalPath() + "\n2\n");
    EXPECT_EQ(r.err, "errore\n");
}

TEST(Process, ProgramPastItsTimeLimitIsKilled)
{
    const platform::ProcessResult r = ProcessRunner(300).run("/bin/sleep", {"30"});
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains("tempo scaduto")) << r.error.toStdString();
}

TEST(Process, MissingProgramOrFolderIsReported)
{
    const platform::ProcessResult missing = ProcessRunner().run("/nessuna/parte/programma", {});
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error.contains("/nessuna/parte/programma")) << missing.error.toStdString();

    const platform::ProcessResult noDir = ProcessRunner().setWorkingDir("/nessuna/cartella").run("/bin/true", {});
    EXPECT_FALSE(noDir.started);
    EXPECT_TRUE(noDir.error.contains("/nessuna/cartella"));
}

TEST(Process, CrashIsNotSuccess)
{
    // $$ is the shell's own pid: sh ends by signal 9, with no exit code of its own to judge by.
    const platform::ProcessResult r = ProcessRunner().run("/bin/sh", {"-c", "kill -9 $$"});
    EXPECT_TRUE(r.crashed);
    EXPECT_FALSE(r.ok());
}

TEST(Process, ProgramPastItsMemoryLimitFails)
{
    // python3 asking for 200 MB under a limit of 100 MB fails; without the limit it succeeds.
    const QStringList grab{"-c", "x = bytearray(200 * 1024 * 1024)"};
    EXPECT_FALSE(ProcessRunner().setMemoryLimit(100 * 1024 * 1024).run("python3", grab).ok());
    EXPECT_TRUE(ProcessRunner().run("python3", grab).ok());
}
