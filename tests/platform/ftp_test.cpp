/*
 * Exercises FtpSession end to end against a Python server script that runs for the whole suite and
 * serves a temporary directory. The test process can read that directory too, so a result can be
 * checked both through the session's own answers and on disk. Each test begins connected and
 * inside a remote folder named after itself, which keeps relative names of different tests apart.
 * Failures must come back as false or an empty optional, with the reason in lastError(): the
 * server's reply code or an Italian phrase that the tests look for.
 */
#include "platform/Ftp.h"
#include "platform/WriteProbe.h"
#include "support/LocalServer.h"
#include "support/LogCatturato.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using platform::FtpSession;

namespace {

const QString user = "lettore";
const QString password = "Pw-s3gr3t4!";

// Returns at least 260 bytes: each byte value once, four bytes of mixed line breaks, then filler
// up to n. The line breaks would be altered by a transfer in text mode. The filler depends on the
// position, so a lost or shifted byte shows: at size 260 it appends (260 * 31 + 7) % 256 = 131.
QByteArray binaryData(int n)
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    b += "\r\n\n\r";
    while (b.size() < n)
        b.append(char((b.size() * 31 + 7) % 256));
    return b;
}

class Ftp : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        root = std::make_unique<QTemporaryDir>();
        server = std::make_unique<zt::LocalServer>(zt::testDataPath("platform/ftp_server.py"),
                                                   QStringList{user, password, root->path()});
    }
    static void TearDownTestSuite()
    {
        // The server object goes before the directory it serves; SetUpTestSuite() uses the reverse
        // order because the script needs the directory's path at start.
        server.reset();
        root.reset();
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(server->ok()) << server->error().toStdString();
        // Each test works in a folder of its own on the shared server.
        folder = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()).replace('/', '_');
        ftp.setHost("127.0.0.1", server->port());
        ftp.setAccount(user, password);
        ftp.setTimeouts({5000, 30000, 10});
        ASSERT_TRUE(ftp.connect()) << ftp.lastError().toStdString();
        // A failed ASSERT in SetUp() makes googletest skip the test body, so no test runs outside
        // its own folder. After changeDir() relative names resolve against '/' + folder.
        ASSERT_TRUE(ftp.makeDir(folder)) << ftp.lastError().toStdString();
        ASSERT_TRUE(ftp.changeDir(folder)) << ftp.lastError().toStdString();
    }
    // Gives the path on disk of a name relative to the test's folder. It does not follow
    // ftp.changeDir(), so it stays valid wherever the session has moved.
    QString onServer(const QString &relative) const { return root->path() + '/' + folder + '/' + relative; }
    std::string error() const { return ftp.lastError().toStdString(); }

    static std::unique_ptr<QTemporaryDir> root;
    static std::unique_ptr<zt::LocalServer> server;
    FtpSession ftp;
    QString folder;
    QTemporaryDir local;
};

std::unique_ptr<QTemporaryDir> Ftp::root;
std::unique_ptr<zt::LocalServer> Ftp::server;

TEST_F(Ftp, LogInWithGoodAndBadPassword)
{
    EXPECT_TRUE(ftp.isConnected());

    FtpSession good;
    good.setHost("127.0.0.1", server->port());
    good.setAccount(user, password);
    ASSERT_TRUE(good.connect()) << good.lastError().toStdString();
    EXPECT_EQ(good.currentDir(), "/");

    const QString wrong = "Sbagliata-9137";
    FtpSession bad;
    bad.setHost("127.0.0.1", server->port());
    bad.setAccount(user, wrong);
    EXPECT_FALSE(bad.connect());
    EXPECT_FALSE(bad.isConnected());
    EXPECT_TRUE(bad.lastError().contains("530")) << bad.lastError().toStdString();
    EXPECT_FALSE(bad.lastError().contains(wrong));
    EXPECT_FALSE(bad.list().has_value());
    EXPECT_TRUE(bad.lastError().contains("non connessa"));
}

TEST_F(Ftp, RefusedServerIsReported)
{
    FtpSession none;
    none.setHost("127.0.0.1", zt::unusedPort());
    none.setAccount(user, password);
    zt::LogCatturato log;
    EXPECT_FALSE(none.connect());
    // In the program's words; curl's own text goes to the log.
    EXPECT_EQ(none.lastError(), "il server non risponde");
    EXPECT_TRUE(log.contiene("### Errore libcurl [ ")) << log.testo().toStdString();
    EXPECT_FALSE(log.testo().contains(password));
}

TEST_F(Ftp, MakeDirCreatesParentsAndChangeDirFollowsPaths)
{
    const QString base = '/' + folder;
    EXPECT_EQ(ftp.currentDir(), base);
    ASSERT_TRUE(ftp.makeDir("LETTURE/2024/città nuova")) << error();
    EXPECT_TRUE(QDir(onServer("LETTURE/2024/città nuova")).exists());
    EXPECT_TRUE(ftp.makeDir("LETTURE/2024")) << "an existing folder is fine: " << error();
    EXPECT_EQ(ftp.currentDir(), base) << "makeDir does not move";

    // The steps build on each other, as each starts where the one before ended: from
    // base/LETTURE/2024/città nuova, "../.." leads to base/LETTURE. The failed "assente" must
    // leave the position unchanged, and "/" leaves the test's folder, so the last step returns by
    // an absolute path.
    struct Step {
        QString dir;
        bool ok;
        QString after;
    } steps[] = {
        {"LETTURE/2024", true, base + "/LETTURE/2024"},
        {"città nuova", true, base + "/LETTURE/2024/città nuova"},
        {"../..", true, base + "/LETTURE"},
        {"assente", false, base + "/LETTURE"},
        {"/", true, "/"},
        {base + "/LETTURE/2024", true, base + "/LETTURE/2024"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.dir.toStdString());
        EXPECT_EQ(ftp.changeDir(s.dir), s.ok) << error();
        EXPECT_EQ(ftp.currentDir(), s.after);
    }
    EXPECT_FALSE(ftp.changeDir("assente"));
    EXPECT_TRUE(ftp.lastError().contains("550")) << error();
}

TEST_F(Ftp, UploadListAndDownloadRoundTripInBothModes)
{
    const QByteArray data = binaryData(1 << 20);
    const QString source = local.filePath("sorgente.bin");
    ASSERT_TRUE(zt::writeFile(source, data));
    // One connected session switches mode between transfers. Each pass has its own remote name, so
    // the second cannot succeed on the file the first one left.
    for (bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        ftp.setPassive(passive);
        const QString name = passive ? "lettura città 1.bin" : "lettura città 2.bin";
        ASSERT_TRUE(ftp.upload(source, name)) << error();
        ASSERT_TRUE(ftp.uploadBytes("ciao\r\n", "nota.txt")) << error();
        EXPECT_EQ(zt::readFile(onServer(name)), data);

        const std::optional<QStringList> names = ftp.list();
        ASSERT_TRUE(names.has_value()) << error();
        EXPECT_TRUE(names->contains(name)) << names->join('|').toStdString();
        EXPECT_TRUE(names->contains("nota.txt"));

        const QString target = local.filePath("scaricato.bin");
        ASSERT_TRUE(ftp.download(name, target)) << error();
        EXPECT_EQ(zt::readFile(target), data);
        // The same target held 1 MiB a moment ago; equality with six bytes shows that a download
        // replaces the file and leaves no old tail.
        ASSERT_TRUE(ftp.download("nota.txt", target)) << error();
        EXPECT_EQ(zt::readFile(target), "ciao\r\n");
    }
}

// For the tests' probe an upload is a file write: the one it fails reports the failure and leaves
// nothing on the server.
TEST_F(Ftp, AnUploadFailedByTheProbeSendsNothing)
{
    const QString source = local.filePath("sorgente.bin");
    ASSERT_TRUE(zt::writeFile(source, "dati"));
    platform::writeprobe::Watch w;
    // Writes are numbered from 1 within the watch: uploadBytes() is the first and passes, upload()
    // is the second and fails. The failed one still counts, hence count() == 2, while writes() is
    // indexed from 0.
    w.failAt(2);
    EXPECT_TRUE(ftp.uploadBytes("uno", "uno.txt")) << error();
    EXPECT_FALSE(ftp.upload(source, "due.txt"));
    EXPECT_TRUE(ftp.lastError().contains("No space left on device")) << error();
    EXPECT_FALSE(QFile::exists(onServer("due.txt")));
    EXPECT_EQ(w.count(), 2);
    EXPECT_EQ(w.failed().writer, "upload");
    EXPECT_EQ(w.failed().path, "due.txt");
    EXPECT_EQ(w.writes().value(0).writer, "uploadBytes");
}

TEST_F(Ftp, DetailedListingGivesTypeAndSize)
{
    ASSERT_TRUE(ftp.uploadBytes(QByteArray(1234, 'x'), "dati.txt")) << error();
    ASSERT_TRUE(ftp.makeDir("sotto")) << error();
    const std::optional<QList<platform::FtpEntry>> entries = ftp.listDetailed();
    ASSERT_TRUE(entries.has_value()) << error();
    ASSERT_EQ(entries->size(), 2);
    for (const platform::FtpEntry &e : *entries) {
        SCOPED_TRACE(e.name.toStdString());
        if (e.name == "dati.txt") {
            EXPECT_FALSE(e.isDir);
            EXPECT_EQ(e.size, 1234);
        } else {
            EXPECT_EQ(e.name, "sotto");
            EXPECT_TRUE(e.isDir);
        }
        EXPECT_TRUE(e.modified.isValid());
        // Both times are compared as instants. Five minutes allow for a slow run, yet a time read
        // one hour off, 3600 seconds, would fail.
        EXPECT_LT(qAbs(e.modified.secsTo(QDateTime::currentDateTimeUtc())), 300);
    }
}

TEST_F(Ftp, RenameRemoveAndExists)
{
    ASSERT_TRUE(ftp.uploadBytes("x", "prima.txt")) << error();
    ASSERT_TRUE(ftp.makeDir("vuota/interna")) << error();
    EXPECT_TRUE(ftp.exists("prima.txt"));
    EXPECT_TRUE(ftp.exists("vuota"));
    EXPECT_TRUE(ftp.exists('/' + folder + "/vuota/interna"));
    EXPECT_FALSE(ftp.exists("dopo.txt"));

    ASSERT_TRUE(ftp.rename("prima.txt", "vuota/dopo.txt")) << error();
    EXPECT_FALSE(ftp.exists("prima.txt"));
    EXPECT_TRUE(ftp.exists("vuota/dopo.txt"));

    // removeDir() is not recursive, so the clean-up goes from the inside out: file, inner folder,
    // outer folder.
    EXPECT_FALSE(ftp.removeDir("vuota")) << "a folder with content stays";
    ASSERT_TRUE(ftp.remove("vuota/dopo.txt")) << error();
    ASSERT_TRUE(ftp.removeDir("vuota/interna")) << error();
    ASSERT_TRUE(ftp.removeDir("vuota")) << error();
    EXPECT_FALSE(QDir(onServer("vuota")).exists());

    EXPECT_FALSE(ftp.remove("vuota/dopo.txt"));
    EXPECT_TRUE(ftp.lastError().contains("550")) << error();
    EXPECT_FALSE(ftp.rename("assente.txt", "altro.txt"));
}

TEST_F(Ftp, MissingRemoteFileLeavesLocalFilesAlone)
{
    const QString fresh = local.filePath("nuovo.bin");
    EXPECT_FALSE(ftp.download("assente.bin", fresh));
    EXPECT_TRUE(ftp.lastError().contains("550")) << error();
    EXPECT_FALSE(QFile::exists(fresh));

    const QString existing = local.filePath("esistente.bin");
    ASSERT_TRUE(zt::writeFile(existing, "vecchio"));
    EXPECT_FALSE(ftp.download("assente.bin", existing));
    EXPECT_EQ(zt::readFile(existing), "vecchio");
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files), QStringList{"esistente.bin"});
}

TEST_F(Ftp, CancelledUploadFailsAndProgressCounts)
{
    const QByteArray data = binaryData(3 << 20);
    qint64 seen = 0;
    ftp.setProgress([&](qint64 done, qint64) {
        seen = qMax(seen, done);
        return true;
    });
    ASSERT_TRUE(ftp.uploadBytes(data, "grande.bin")) << error();
    EXPECT_EQ(seen, data.size());

    // Lets the transfer start and asks for the stop at the first report of bytes sent, because a
    // false return cancels. It also replaces the callback that refers to seen.
    ftp.setProgress([](qint64 done, qint64) { return done == 0; });
    EXPECT_FALSE(ftp.uploadBytes(data, "annullato.bin"));
    EXPECT_TRUE(ftp.lastError().contains("annullato")) << error();
}

TEST_F(Ftp, NamesThatWouldSmuggleCommandsAreRefused)
{
    // A line break ends a command on FTP's control connection, so "a\r\nDELE x" would reach the
    // server as two commands. Empty and blank names are refused with the same message.
    for (const QString &bad : {QString("a\r\nDELE x"), QString("a\nb"), QString(), QString("  ")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(ftp.remove(bad));
        EXPECT_EQ(ftp.lastError(), "nome remoto non valido");
        EXPECT_FALSE(ftp.makeDir(bad));
    }
}

} // namespace
