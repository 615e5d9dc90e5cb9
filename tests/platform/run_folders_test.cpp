// The temporary folders a killed run left: removed at the next start only when they are this
// program's, of this machine and user, and their process has ended.
#include "platform/RunFolders.h"
#include "support/StampaQt.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The pid of a process that has ended (and been reaped).
qint64 endedPid()
{
    QProcess p;
    p.start("/bin/true", {});
    const qint64 pid = p.waitForStarted() ? p.processId() : 0;
    p.waitForFinished();
    return p.state() == QProcess::NotRunning ? pid : 0;
}

QStringList names(const QString &folder)
{
    QStringList all = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    all.sort();
    return all;
}

} // namespace

TEST(RunFolders, OnlyTheFoldersOfEndedRunsOfThisMachineGo)
{
    QTemporaryDir tmp;
    const QString base = tmp.path() + "/tmp; %41 x", outside = tmp.path() + "/fuori";
    ASSERT_TRUE(QDir().mkpath(base) && QDir().mkpath(outside));
    ASSERT_TRUE(zt::writeFile(outside + "/tenere.txt", "x"));
    QProcess alive;
    alive.start("/bin/sleep", {"30"});
    ASSERT_TRUE(alive.waitForStarted());
    const qint64 dead = endedPid(), living = alive.processId(), own = QCoreApplication::applicationPid();
    ASSERT_GT(dead, 0);

    // A folder as the program makes it, of the ended run, with a link out of it and a file in it.
    QString made;
    {
        QTemporaryDir run(platform::runFolderTemplate("xls", base));
        ASSERT_TRUE(run.isValid());
        run.setAutoRemove(false);
        made = QFileInfo(run.path()).fileName();
    }
    const QString ofDead = QString(made).replace("-" + QString::number(own) + "-", "-" + QString::number(dead) + "-");
    ASSERT_NE(ofDead, made);
    ASSERT_TRUE(QDir(base).rename(made, ofDead));
    ASSERT_TRUE(QDir().mkpath(base + "/" + ofDead + "/profile"));
    ASSERT_TRUE(zt::writeFile(base + "/" + ofDead + "/workbook.xlsx", "x"));
    ASSERT_TRUE(QFile::link(outside, base + "/" + ofDead + "/link"));

    const QString host = ofDead.section('-', 2, -3);
    auto name = [&](const QString &machine, qint64 pid) {
        return "zux4-xlsread-" + machine + "-" + QString::number(pid) + "-Ab12Cd";
    };
    const QStringList kept{
        name(host, living),                               // a live process
        name(host, own),                                  // this run's own
        name(host + "x", dead),                           // another machine's
        "zux4-xls-" + host + "-" + QString::number(dead), // not a name the program makes
        "altro-xls-" + host + "-" + QString::number(dead) + "-Ab12Cd",
    };
    for (const QString &k : kept)
        ASSERT_TRUE(QDir(base).mkdir(k)) << k.toStdString();
    const QString file = name(host, dead).replace("Ab12Cd", "File00"),
                  link = name(host, dead).replace("Ab12Cd", "Link00");
    ASSERT_TRUE(zt::writeFile(base + "/" + file, "x"));   // a file, not a folder
    ASSERT_TRUE(QFile::link(outside, base + "/" + link)); // a link to a folder
    const QString secondDead = name(host, dead);
    ASSERT_TRUE(QDir(base).mkdir(secondDead));

    const QStringList removed = platform::removeFoldersOfEndedRuns(base);
    QStringList expectedRemoved{base + "/" + ofDead, base + "/" + secondDead};
    expectedRemoved.sort();
    QStringList gotRemoved = removed;
    gotRemoved.sort();
    EXPECT_EQ(gotRemoved, expectedRemoved);
    QStringList left = kept;
    left << file << link;
    left.sort();
    EXPECT_EQ(names(base), left);
    EXPECT_EQ(names(outside), QStringList{"tenere.txt"});
    alive.kill();
    alive.waitForFinished();
}
