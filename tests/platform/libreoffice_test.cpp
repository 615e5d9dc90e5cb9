// Excel 97 files through LibreOffice as an office meets them: folders with blanks and signs, the
// busy window while the conversion runs, a conversion stopped by the user or at its time limit that
// leaves no process behind, LibreOffice's own words kept for the log.
#include "platform/LibreOffice.h"
#include "platform/Process.h"
#include "platform/RunFolders.h"
#include "platform/SheetReader.h"
#include "platform/Spreadsheet.h"
#include "shared/frm_Attesa.h"
#include "support/LogCatturato.h"
#include "support/PostazioneFiglia.h"
#include "support/ScriptedPort.h"
#include "support/StampaQt.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace ss = platform::spreadsheet;

namespace {

// The command lines of the processes alive now, by pid, each after the folder it works in.
QHash<qint64, QString> commandLines()
{
    QHash<qint64, QString> lines;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile f("/proc/" + entry + "/cmdline");
        if (number && f.open(QIODevice::ReadOnly))
            lines.insert(pid, QFile::symLinkTarget("/proc/" + entry + "/cwd") + ": " +
                                  QString::fromLocal8Bit(f.readAll().replace('\0', ' ')));
    }
    return lines;
}

// The processes whose command line or working folder names `part` (a folder of the test's own).
QStringList processesNaming(const QString &part)
{
    QStringList found;
    const QHash<qint64, QString> lines = commandLines();
    for (auto l = lines.cbegin(); l != lines.cend(); ++l)
        if (l.value().contains(part))
            found << QString::number(l.key()) + ": " + l.value();
    return found;
}

// Watches, from a thread of its own, for a process whose command line names `part` and `name`.
class Watcher {
public:
    Watcher(QString part, QString name) : part_(std::move(part)), name_(std::move(name))
    {
        thread_ = std::thread([this] {
            while (!end_) {
                for (const QString &line : processesNaming(part_))
                    if (line.contains(name_))
                        seen_ = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~Watcher()
    {
        end_ = true;
        thread_.join();
    }
    bool seen() const { return seen_; }

private:
    QString part_, name_;
    std::atomic<bool> end_{false}, seen_{false};
    std::thread thread_;
};

// The limits of every conversion, given back at the end of the test.
struct Limits {
    Limits() : kept(ss::libreOfficeLimits()) {}
    ~Limits() { ss::libreOfficeLimits() = kept; }
    ss::LibreOfficeLimits kept;
};

// A folder in an environment variable (TMPDIR, HOME) for the life of the object.
struct FolderVariable {
    FolderVariable(const char *variable, const QString &path)
        : name(variable), before(qgetenv(variable)), had(qEnvironmentVariableIsSet(variable))
    {
        QDir().mkpath(path);
        qputenv(variable, QFile::encodeName(path));
    }
    ~FolderVariable()
    {
        if (had)
            qputenv(name, before);
        else
            qunsetenv(name);
    }
    const char *name;
    QByteArray before;
    bool had;
};
struct TempDir : FolderVariable {
    explicit TempDir(const QString &path) : FolderVariable("TMPDIR", path) {}
};

// A launcher standing in for soffice: it leaves the work to a child of its own, as soffice leaves it
// to soffice.bin, and then does what `then` says (for the child's pid: $!).
QString fakeLauncher(const QString &dir, const QString &then)
{
    const QString path = dir + "/soffice finto";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(("#!/bin/sh\npython3 -c 'import time; time.sleep(60)' \"$@\" &\n" + then + "\n").toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

// A sheet whose conversion takes LibreOffice several seconds.
ss::SheetData bigSheet()
{
    ss::SheetData big;
    big.name = "Letture";
    for (int r = 0; r < 65536; ++r) {
        QStringList row;
        for (int c = 0; c < 12; ++c)
            row << QString("lettura %1 %2").arg(r).arg(c);
        big.rows << row;
    }
    return big;
}

// Waits until `done` holds or `ms` pass.
bool within(int ms, const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

ss::SheetData longCellSheet()
{
    ss::SheetData s;
    s.name = "Note";
    s.textColumns = {0};
    s.rows = {{"Matricola", "Nota"}, {"00123", QString(16499, QChar(u'a')) + QChar(u'è')}, {"00124", "breve"}};
    return s;
}

} // namespace

// A blank (and signs that an address escapes or decodes: "%41", ";") anywhere on the way: in the
// client's folder, in the name, in the temporary folder where the writer and the reader convert, in
// HOME. Each way writes, checks and reads back a long cell through LibreOffice, and leaves nothing
// beside the file, nor a folder named like another client.
TEST(LibreOffice, BlanksAndSignsInEveryFolderBothWays)
{
    QTemporaryDir tmp;
    Limits limits;
    ss::libreOfficeLimits().timeoutMs = 90000; // a conversion that hangs fails well before the suite's limit
    struct Case {
        const char *what;
        QString target, tempDir;
    } cases[] = {
        {"the client's folder and the file's name",
         tmp.path() + "/OUT/ENTE DIMOSTRATIVO/ACQUA 50% #1/Risultati giro 1.xls", tmp.path() + "/tmp"},
        {"a client with a semicolon", tmp.path() + "/OUT/ENTE; FOGLIO/ACQUA/letture;1.xls", tmp.path() + "/tmp"},
        {"a client with a percent sign and two hex digits", tmp.path() + "/OUT/ENTE %41 FOGLIO/ACQUA/letture %41.xls",
         tmp.path() + "/tmp"},
        {"the temporary folder", tmp.path() + "/out/risultati.xls", tmp.path() + "/Zux 4 temporanei %20 #è"},
        {"the temporary folder with %41", tmp.path() + "/out/risultati.xls", tmp.path() + "/temporanei %41"},
        {"the temporary folder with a semicolon", tmp.path() + "/out/risultati.xls", tmp.path() + "/temporanei; %3B"},
    };
    const ss::SheetData sheet = longCellSheet();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t(c.tempDir);
        const FolderVariable home("HOME", c.tempDir + "/casa; %41");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(c.target).absolutePath()));
        QString error;
        const bool written = ss::writeXls(c.target, {sheet}, &error);
        EXPECT_TRUE(written) << error.toStdString();
        if (!written)
            continue;
        EXPECT_TRUE(zt::readFile(c.target).startsWith("\xD0\xCF\x11\xE0"));
        const auto rows = ss::readSheet(c.target, 0, &error);
        EXPECT_TRUE(rows) << error.toStdString();
        EXPECT_EQ(rows.value_or(QList<QStringList>()), sheet.rows);
        EXPECT_EQ(
            QDir(QFileInfo(c.target).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QFileInfo(c.target).fileName()});
        EXPECT_EQ(QDir(c.tempDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"casa; %41"});
    }
    EXPECT_EQ(QDir(tmp.path() + "/OUT").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"ENTE %41 FOGLIO", "ENTE DIMOSTRATIVO", "ENTE; FOGLIO"}));
}

// Stopped at its time limit, the launcher goes and so does the child it left the work to.
TEST(LibreOffice, AConversionPastItsTimeLimitLeavesNoProcess)
{
    QTemporaryDir tmp;
    const QString work = tmp.path() + "/lavoro in corso";
    ASSERT_TRUE(QDir().mkpath(work));
    ASSERT_TRUE(zt::writeFile(work + "/workbook.xlsx", "PK"));
    Limits limits;
    ss::libreOfficeLimits().program = fakeLauncher(tmp.path(), "wait");
    ss::libreOfficeLimits().timeoutMs = 2000;
    QString error;
    {
        const Watcher watcher(work, "python3");
        EXPECT_TRUE(ss::convertWithLibreOffice(work + "/workbook.xlsx", "xls:MS Excel 97", work, &error).isEmpty());
        EXPECT_TRUE(watcher.seen()) << "the child never ran: the test tried nothing";
    }
    EXPECT_EQ(error, "LibreOffice non ha finito la conversione entro 2 secondi ed è stato fermato");
    EXPECT_TRUE(processesNaming(work).isEmpty()) << processesNaming(work).join('\n').toStdString();
}

// A launcher that ends and leaves its child behind does not leave it running either.
TEST(LibreOffice, WhatTheLauncherLeavesRunningGoesWithIt)
{
    QTemporaryDir tmp;
    const QString work = tmp.path() + "/lavoro";
    ASSERT_TRUE(QDir().mkpath(work));
    Limits limits;
    ss::libreOfficeLimits().program = fakeLauncher(tmp.path(), "sleep 0.5; exit 0");
    QString error;
    EXPECT_TRUE(ss::convertWithLibreOffice(work + "/workbook.xlsx", "xls:MS Excel 97", work, &error).isEmpty());
    EXPECT_EQ(error, "LibreOffice non ha convertito il file");
    EXPECT_TRUE(processesNaming(work).isEmpty()) << processesNaming(work).join('\n').toStdString();
}

// Refused (as the fuzz targets have it), a conversion starts nothing and says so.
TEST(LibreOffice, ARefusedConversionStartsNothing)
{
    QTemporaryDir tmp;
    Limits limits;
    const QString started = tmp.path() + "/avviato";
    ss::libreOfficeLimits().program = fakeLauncher(tmp.path(), "kill $!; touch '" + started + "'");
    ss::libreOfficeLimits().allowed = false;
    QString error;
    EXPECT_TRUE(
        ss::convertWithLibreOffice(tmp.path() + "/workbook.xlsx", "xls:MS Excel 97", tmp.path(), &error).isEmpty());
    EXPECT_EQ(error, "la conversione con LibreOffice non è permessa");
    EXPECT_FALSE(QFile::exists(started));
}

// LibreOffice works under a limit of memory, as the .xls helper does: past it, it fails, ends and
// says the file was too large for it.
TEST(LibreOffice, AConversionPastItsMemoryLimitFails)
{
    QTemporaryDir tmp;
    Limits limits;
    ss::libreOfficeLimits().memoryBytes = 64 * 1024 * 1024; // LibreOffice maps several hundred MB to start
    const QString target = tmp.path() + "/piccolo.xls";
    QString error;
    EXPECT_FALSE(ss::writeXls(target, {longCellSheet()}, &error));
    EXPECT_EQ(error, "impossibile scrivere " + target +
                         ": conversione in .xls non riuscita: il file è troppo grande per la conversione: a "
                         "LibreOffice non è bastata la memoria concessa (64 MB)");
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(processesNaming(tmp.path()).isEmpty()) << processesNaming(tmp.path()).join('\n').toStdString();
}

// What LibreOffice says goes to the log; the user is told in the program's words.
TEST(LibreOffice, ItsOwnWordsGoToTheLogNotToTheUser)
{
    QTemporaryDir tmp;
    Limits limits;
    const QString said = "Error: source file could not be loaded";
    ss::libreOfficeLimits().program = fakeLauncher(tmp.path(), "kill $!; echo '" + said + "' >&2; exit 1");
    const QString target = tmp.path() + "/esito.xls";
    ASSERT_TRUE(zt::writeFile(target, "previous"));
    zt::LogCatturato log;
    QString error;
    EXPECT_FALSE(ss::writeXls(target, {longCellSheet()}, &error));
    EXPECT_EQ(error, "impossibile scrivere " + target +
                         ": conversione in .xls non riuscita: LibreOffice non ha "
                         "convertito il file");
    EXPECT_TRUE(log.contiene("### LibreOffice: conversione di ")) << log.testo().toStdString();
    EXPECT_TRUE(log.contiene(said)) << log.testo().toStdString();
    EXPECT_EQ(zt::readFile(target), "previous");

    ss::libreOfficeLimits().program = tmp.path() + "/nessun soffice";
    EXPECT_FALSE(ss::writeXls(target, {longCellSheet()}, &error));
    EXPECT_TRUE(error.endsWith("LibreOffice (soffice) non è installato o non si avvia su questa postazione"))
        << error.toStdString();
    EXPECT_FALSE(error.contains("nessun soffice")) << error.toStdString();
    EXPECT_TRUE(log.contiene("nessun soffice")) << log.testo().toStdString();
}

// The window's thread goes on while LibreOffice works: the busy window is up over the program, and
// "Interrompi" stops the conversion, LibreOffice's own soffice.bin included; nothing is written.
TEST(LibreOffice, TheBusyWindowKeepsTheProgramAliveAndStopsTheConversion)
{
    zt::ScriptedPort port;
    QTemporaryDir tmp;
    const TempDir work(tmp.path() + "/tmp");
    const QString folder = tmp.path() + "/OUT/ENTE DIMOSTRATIVO";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + "/grande.xls";
    ASSERT_TRUE(zt::writeFile(target, "previous"));
    const ss::SheetData big = bigSheet();
    QWidget opener;
    opener.setWindowTitle("Esportazione");
    opener.show();
    int ticks = 0;
    bool modal = false, stopped = false;
    QString shown;
    QTimer tick;
    // Ticks under the busy window: a thread that waited on the conversion would see none.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *busy = qobject_cast<frm_Attesa *>(w);
            if (!busy || !busy->isVisible() || stopped)
                continue;
            ++ticks;
            modal = QApplication::activeModalWidget() == busy;
            shown = busy->lTesto->text();
            if (ticks >= 3 && !processesNaming(tmp.path() + "/tmp/").filter("soffice.bin").isEmpty()) {
                stopped = true;
                QTest::mouseClick(busy->btInterrompi, Qt::LeftButton);
            }
        }
    });
    tick.start(20);
    QString error;
    EXPECT_FALSE(ss::writeXls(target, {big}, &error));
    tick.stop();
    ASSERT_TRUE(stopped) << "soffice.bin was never seen under the busy window: " << error.toStdString();
    EXPECT_TRUE(modal);
    EXPECT_EQ(shown, "Conversione del foglio Excel con LibreOffice in corso, prego attendere...");
    EXPECT_EQ(error, "impossibile scrivere " + target +
                         ": conversione in .xls non riuscita: conversione fermata su "
                         "richiesta");
    EXPECT_TRUE(processesNaming(tmp.path()).isEmpty()) << processesNaming(tmp.path()).join('\n').toStdString();
    EXPECT_EQ(zt::readFile(target), "previous");
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"grande.xls"});
    QTest::qWait(1);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frm_Attesa *>(w) && w->isVisible()) << "the busy window stayed up";
    zt::expectNoModalLeft();
}

// Escape and the close box ask the same stop as the button; once the step has ended, they close.
TEST(LibreOffice, EscapeAndTheCloseBoxStopTheStep)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        std::atomic<bool> stop{false};
        int timesStopped = 0;
        bool upWhileRunning = false;
        QTimer::singleShot(50, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *busy = qobject_cast<frm_Attesa *>(w); busy && busy->isVisible()) {
                    if (escape)
                        QTest::keyClick(busy, Qt::Key_Escape);
                    else
                        busy->close();
                    upWhileRunning = busy->isVisible();
                }
        });
        frm_Attesa::Esegui({"Prova",
                            [&stop] {
                                while (!stop)
                                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                            },
                            [&] {
                                ++timesStopped;
                                stop = true;
                            }});
        EXPECT_EQ(timesStopped, 1);
        EXPECT_TRUE(upWhileRunning) << "the window went before its step";
        zt::expectNoModalLeft();
    }
}

// The watchdogs of helpers in a session of their own that work in `folder`, found by the name they
// show.
QList<pid_t> watchdogsIn(const QString &folder)
{
    QList<pid_t> found;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm("/proc/" + entry + "/comm");
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "zux-sentinella" &&
            QFile::symLinkTarget("/proc/" + entry + "/cwd").startsWith(folder))
            found << pid_t(entry.toLong());
    }
    return found;
}

// The program killed while a helper runs, by SIGKILL (no handler runs) and by SIGTERM (a shutdown,
// a logout): the program is a child process of this test that runs, with the program's handling of
// signals, an .xls write through LibreOffice, a plain helper, or a launcher in a session of its own
// that leaves the work to a child which outlives it. No process of the helper is left, and the
// client's folder holds nothing. A helper that gave up its parent-death signal (as the run of a
// set-user-ID program does) and has no watchdog is ended by the program's handler of SIGTERM alone.
// A session's watchdog, under a name of its own, killed before the program leaves nothing either.
TEST(LibreOffice, TheProgramKilledWhileAHelperRunsLeavesNothing)
{
    struct Case {
        const char *what;
        int sig;
        const char *mode, *seen;
        bool watchdogFirst = false;
    } cases[] = {
        {"an .xls write, SIGKILL", SIGKILL, "xls", "soffice.bin"},
        {"an .xls write, SIGTERM", SIGTERM, "xls", "soffice.bin"},
        {"a plain helper, SIGKILL", SIGKILL, "aiutante", "python3"},
        {"a launcher's child, SIGKILL", SIGKILL, "sessione", "python3"},
        {"a launcher's child, SIGTERM", SIGTERM, "sessione", "python3"},
        {"a helper without its parent-death signal, SIGTERM", SIGTERM, "orfano", "sleep 60"},
        {"an .xls write, its watchdog killed first, SIGKILL", SIGKILL, "xls", "soffice.bin", true},
        {"a launcher's child, its watchdog killed first, SIGKILL", SIGKILL, "sessione", "python3", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        const QString folder = tmp.path() + "/OUT/ENTE DIMOSTRATIVO", temporary = tmp.path() + "/tmp";
        ASSERT_TRUE(QDir().mkpath(folder) && QDir().mkpath(temporary));
        zt::PostazioneFiglia program;
        ASSERT_TRUE(program.avvia(
            "LibreOfficeFiglio.*", "",
            {{"ZUX_FIGLIO_XLS", folder + "/letture.xls"}, {"ZUX_FIGLIO_MODO", c.mode}, {"TMPDIR", temporary}}));
        const bool running =
            within(120000,
                   [&] { return !processesNaming(temporary).filter(c.seen).isEmpty() || !program.inCorso(); }) &&
            program.inCorso();
        ASSERT_TRUE(running) << c.seen << " was never seen: " << program.uscita().toStdString();
        if (c.watchdogFirst) {
            const QList<pid_t> watchdogs = watchdogsIn(temporary);
            ASSERT_EQ(watchdogs.size(), 1) << processesNaming(tmp.path()).join('\n').toStdString();
            ASSERT_EQ(::kill(watchdogs[0], SIGKILL), 0);
            ASSERT_TRUE(within(5000, [&] { return watchdogsIn(temporary).isEmpty(); }));
            // The program ends the session once it sees its watchdog gone; a kill in that same instant
            // could outrun it, which no process of ours can close, so the kill waits for that end.
            EXPECT_TRUE(within(
                5000, [&] { return processesNaming(temporary).filter(c.seen).isEmpty() || !program.inCorso(); }));
            // The program may have ended its run by now: killed or not, it leaves nothing.
            ::kill(pid_t(program.pid()), c.sig);
            program.fine(30000);
        } else {
            ASSERT_EQ(::kill(pid_t(program.pid()), c.sig), 0);
            EXPECT_FALSE(program.fine(30000)) << program.uscita().toStdString();
        }
        EXPECT_TRUE(within(5000, [&] { return processesNaming(tmp.path()).isEmpty(); }))
            << processesNaming(tmp.path()).join('\n').toStdString();
        EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        // The work folder the killed program left in TMPDIR goes at the next start.
        platform::removeFoldersOfEndedRuns(temporary);
        EXPECT_TRUE(QDir(temporary).entryList({"zux4-*"}, QDir::AllEntries | QDir::Hidden).isEmpty())
            << QDir(temporary).entryList().join(' ').toStdString();
        // What a failed case left running does not wait for its own end.
        for (const QString &left : processesNaming(tmp.path()))
            ::kill(pid_t(left.section(':', 0, 0).toLongLong()), SIGKILL);
    }
}

// A session's watchdog killed first, by its pid, while the program lives: the program ends the
// helper's session at once, and says why the helper ended.
TEST(LibreOffice, AWatchdogKilledFirstEndsTheHelperAndSaysSo)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    platform::ProcessResult r;
    std::thread helper([&] {
        r = platform::ProcessRunner(0)
                .setOwnSession(true)
                .setWorkingDir(tmp.path())
                .run("python3", {"-c", "import time; time.sleep(60)"});
    });
    const bool seen = within(10000, [&] { return watchdogsIn(tmp.path()).size() == 1; });
    if (seen)
        ::kill(watchdogsIn(tmp.path())[0], SIGKILL);
    helper.join();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(r.crashed);
    EXPECT_TRUE(r.error.contains("sorveglianza del programma terminata")) << r.error.toStdString();
}

// The program of the test above.
TEST(LibreOfficeFiglio, EseguiUnAiutante)
{
    const QString target = qEnvironmentVariable("ZUX_FIGLIO_XLS"), mode = qEnvironmentVariable("ZUX_FIGLIO_MODO");
    if (target.isEmpty())
        GTEST_SKIP() << "run by LibreOffice.TheProgramKilledWhileAHelperRunsLeavesNothing";
    zt::ScriptedPort port;
    platform::endHelpersOnSignals();
    const QString temporary = qEnvironmentVariable("TMPDIR");
    if (mode == "xls") {
        QString error;
        EXPECT_TRUE(ss::writeXls(target, {bigSheet()}, &error)) << error.toStdString();
    } else if (mode == "aiutante") {
        platform::ProcessRunner(0).setWorkingDir(temporary).run("python3", {"-c", "import time; time.sleep(60)"});
    } else if (mode == "orfano") {
        // "sleep 60" shows only once the signal is given up (prctl 1: PR_SET_PDEATHSIG).
        platform::ProcessRunner(0).setWorkingDir(temporary).run(
            "python3", {"-c", "import ctypes, os; ctypes.CDLL(None).prctl(1, 0, 0, 0, 0); os.execvp('sleep', "
                              "['sleep', '60'])"});
    } else {
        platform::ProcessRunner(0).setOwnSession(true).setWorkingDir(temporary).run(fakeLauncher(temporary, "wait"),
                                                                                    {});
    }
}

// Every line break the way an Excel 97 cell keeps it: a carriage return alone, before a line feed
// or a line feed alone are written as a line feed, and read back so whichever way the sheet is read
// (the .xls helper, or LibreOffice for a sheet with a cell too long for the helper).
TEST(LibreOffice, LineBreaksOfEveryKindAreReadBackAsWritten)
{
    QTemporaryDir tmp;
    Limits limits;
    ss::libreOfficeLimits().timeoutMs = 90000;
    const QStringList values{"Via Roma 1\rscala B", "Via Roma 1\r\nscala B", "Via Roma 1\nscala B", "a\r\r\nb\n\rc"};
    const QStringList expected{"Via Roma 1\nscala B", "Via Roma 1\nscala B", "Via Roma 1\nscala B", "a\n\nb\n\nc"};
    for (const bool longCell : {false, true}) {
        SCOPED_TRACE(longCell ? "with a long cell" : "short cells");
        ss::SheetData sheet;
        sheet.name = "Note";
        sheet.rows = {values};
        QList<QStringList> want{expected};
        if (longCell) {
            sheet.rows << QStringList{QString(16499, QChar(u'a'))};
            want << sheet.rows.last();
        }
        const QString target = tmp.path() + (longCell ? "/lunga.xls" : "/breve.xls");
        QString error;
        ASSERT_TRUE(ss::writeXls(target, {sheet}, &error)) << error.toStdString();
        const auto rows = ss::readSheet(target, 0, &error);
        ASSERT_TRUE(rows) << error.toStdString();
        EXPECT_EQ(*rows, want);
    }
}

// The largest result an office meets as .xls, past the cells an .xlsx delivery may hold: written,
// checked and read back whole, since the sheet fits the format.
TEST(LibreOffice, ASheetOfManyCellsThatFitsTheFormatIsWrittenAndReadBack)
{
    QTemporaryDir tmp;
    Limits limits;
    ss::libreOfficeLimits().timeoutMs = 600000;
    ss::SheetData sheet;
    sheet.name = "Risultato";
    for (int r = 0; r < 25920; ++r) {
        QStringList row;
        row.reserve(162);
        for (int c = 0; c < 162; ++c)
            row << QString::number(r * 162 + c, 36);
        sheet.rows << row;
    }
    ASSERT_GT(qint64(25920) * 162, ss::maxCellsPerSheet);
    const QString target = tmp.path() + "/risultato.xls";
    QString error;
    ASSERT_TRUE(ss::writeXls(target, {sheet}, &error)) << error.toStdString();
    const auto rows = ss::readSheet(target, 0, &error);
    ASSERT_TRUE(rows) << error.toStdString();
    EXPECT_EQ(*rows, sheet.rows);
}
