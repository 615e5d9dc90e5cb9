/*
 * Exercises ZipWriter and ZipReader on real files: most tests collect entries in a writer, call
 * write(), reopen the result with a reader and compare names and bytes with the sources. Adding
 * and writing are separate steps, so a source must still be there when write() runs. Other tests
 * feed the reader archives from the zip command, from fixture files, from a hand-made builder and
 * from deliberately damaged bytes. Error texts are matched by a fragment, so the wording around it
 * may change.
 */
#include "platform/Zip.h"
#include "support/TestDb.h"
#include "support/ZipAMano.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::ZipReader;
using platform::ZipWriter;

namespace {

// Creates missing parent folders and replaces an existing file. A failed ASSERT returns from this
// helper, not from the test that called it. The file closes on return, so its bytes are there for
// the next step.
void put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so a match with non-empty text also proves that the
// file exists.
QByteArray slurp(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sorted, so expected lists don't depend on the order of entries in the archive. Duplicates are
// kept: an entry stored twice makes the comparison fail.
QStringList names(ZipReader &z)
{
    QStringList out;
    for (const platform::ZipEntry &e : z.entries())
        out << e.name;
    out.sort();
    return out;
}

bool haveTool(const QString &name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// Runs a command-line tool in a folder; its standard output.
QByteArray run(const QString &folder, const QString &program, const QStringList &args, int *code = nullptr)
{
    QProcess p;
    // No shell is involved: arguments reach the tool as they are, without quoting or wildcard
    // expansion, and relative ones such as "." refer to this folder.
    p.setWorkingDirectory(folder);
    p.start(program, args);
    p.waitForFinished(60000);
    if (code)
        *code = p.exitCode();
    return p.readAllStandardOutput();
}

// GoogleTest builds a new fixture object for each test, so each has its own temporary folder,
// removed with the object.
class Zip : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure during SetUp keeps the test body from running.
        ASSERT_TRUE(tmp.isValid());
        put(path("src/a.txt"), "alpha");
        // Ten UTF-8 bytes repeated 200 times: 2000 bytes, repetitive enough to compress and with
        // multi-byte characters to carry through.
        put(path("src/sub/b.txt"), QByteArray("città €").repeated(200));
        put(path("src/sub/deep/c.jpg"), "jpeg");
        // Same bare name as src/a.txt but other content, for the name clash in the flat archive.
        put(path("other/a.txt"), "another a");
    }
    QString path(const QString &rel) const { return tmp.path() + '/' + rel; }
    QStringList leftovers(const QString &folder) const
    {
        // Hidden is needed to see temporaries whose name starts with a dot. Subfolders are not
        // searched.
        return QDir(folder).entryList({"*.part-*"}, QDir::Files | QDir::Hidden);
    }
    QTemporaryDir tmp;
};

// With the base folder at src, the absolute path of src/sub/b.txt is stored as sub/b.txt. The
// second argument of addFolder replaces the folder's own path, so the same file also appears as
// copia/b.txt.
TEST_F(Zip, FilesFolderAndDataRoundTrip)
{
    ZipWriter w(path("out.zip"));
    w.setBasePath(path("src"));
    EXPECT_TRUE(w.addFile("a.txt")) << w.errorString().toStdString(); // relative to the base folder
    EXPECT_TRUE(w.addFile(path("src/sub/b.txt")));
    EXPECT_TRUE(w.addFolder(path("src/sub"), "copia"));
    EXPECT_TRUE(w.addData("memoria/note.txt", "scritto in memoria"));
    ASSERT_TRUE(w.write()) << w.errorString().toStdString();

    ZipReader r(path("out.zip"));
    EXPECT_EQ(names(r), QStringList({"a.txt", "copia/b.txt", "copia/deep/c.jpg", "memoria/note.txt", "sub/b.txt"}));
    // The "?" stands in for an entry that could not be read, which keeps a failed read distinct
    // from an empty entry.
    EXPECT_EQ(r.read("a.txt").value_or("?"), "alpha");
    EXPECT_EQ(r.read("copia/b.txt").value_or("?"), slurp(path("src/sub/b.txt")));
    EXPECT_EQ(r.read("memoria/note.txt").value_or("?"), "scritto in memoria");
    EXPECT_FALSE(r.read("manca.txt").has_value());
    EXPECT_TRUE(r.errorString().contains("manca.txt"));
    EXPECT_TRUE(leftovers(tmp.path()).isEmpty());
}

// A clash is judged by the source file, not by the name alone. The refusal sets the error but
// leaves the writer usable: write() still succeeds with the three accepted entries.
TEST_F(Zip, WithoutFolderNamesEntriesCarryBareNames)
{
    ZipWriter w(path("flat.zip"));
    w.setStoreFolderNames(false);
    EXPECT_TRUE(w.addFile(path("src/a.txt")));
    EXPECT_TRUE(w.addFile(path("src/sub/b.txt")));
    EXPECT_TRUE(w.addFile(path("src/a.txt")));    // the same file again is no second entry
    EXPECT_FALSE(w.addFile(path("other/a.txt"))); // another file of the same name would be lost
    EXPECT_TRUE(w.errorString().contains("a.txt"));
    EXPECT_TRUE(w.addFolder(path("src/sub/deep")));
    ASSERT_TRUE(w.write()) << w.errorString().toStdString();
    ZipReader r(path("flat.zip"));
    EXPECT_EQ(names(r), QStringList({"a.txt", "b.txt", "c.jpg"}));
}

TEST_F(Zip, PatternAddsMatchingFilesButNeverTheArchiveItself)
{
    put(path("pack/x.zip"), "x");
    put(path("pack/y.zip"), "y");
    put(path("pack/total.zip"), "old archive");
    put(path("pack/note.txt"), "n");
    // The relative archive name is resolved against the base folder set on the next line, so the
    // result is pack/total.zip. That file already exists and matches *.zip, which is why it has to
    // be left out of its own contents.
    ZipWriter w("total.zip");
    w.setBasePath(path("pack"));
    w.setStoreFolderNames(false);
    ASSERT_TRUE(w.addFile(path("pack/*.zip")));
    // A pattern that matches nothing reports failure, yet does not stop the later write().
    EXPECT_FALSE(w.addFile(path("pack/*.pdf")));
    ASSERT_TRUE(w.write()) << w.errorString().toStdString();
    ZipReader r(path("pack/total.zip"));
    EXPECT_EQ(names(r), QStringList({"x.zip", "y.zip"}));
}

// Three ways to fail: no entries, a source that vanished, a target folder that does not exist.
// Each writer lives in its own block, so the final checks see what remains after the writers are
// destroyed.
TEST_F(Zip, FailedOrEmptyArchiveLeavesTheOldFileAndNoTemporaries)
{
    put(path("keep.zip"), "old");
    {
        ZipWriter w(path("keep.zip"));
        EXPECT_FALSE(w.write());
        EXPECT_TRUE(w.errorString().contains("Nessun file")) << w.errorString().toStdString();
    }
    {
        ZipWriter w(path("keep.zip"));
        ASSERT_TRUE(w.addFile(path("src/a.txt")));
        QFile::remove(path("src/a.txt")); // gone before the archive is written
        EXPECT_FALSE(w.write());
        EXPECT_TRUE(w.errorString().contains("a.txt")) << w.errorString().toStdString();
    }
    {
        ZipWriter w(path("no/such/folder/x.zip"));
        // Adding succeeds although the target folder is missing; the failure comes from write().
        ASSERT_TRUE(w.addData("x", "x"));
        EXPECT_FALSE(w.write());
    }
    EXPECT_EQ(slurp(path("keep.zip")), "old");
    EXPECT_TRUE(leftovers(tmp.path()).isEmpty()) << leftovers(tmp.path()).join(",").toStdString();
}

TEST_F(Zip, WriterRefusesNamesThatWouldLeaveAFolder)
{
    ZipWriter w(path("bad.zip"));
    EXPECT_FALSE(w.addData("../x.txt", "x"));
    EXPECT_FALSE(w.addData("/abs.txt", "x"));
    // Refused names are not queued, so the count stays at zero.
    EXPECT_EQ(w.count(), 0);
}

TEST_F(Zip, ExtractOneEntryAndEverything)
{
    ZipWriter w(path("out.zip"));
    ASSERT_TRUE(w.addFolder(path("src")));
    ASSERT_TRUE(w.write());

    ZipReader r(path("out.zip"));
    put(path("single.txt"), "to be replaced");
    ASSERT_TRUE(r.extract("sub/b.txt", path("single.txt"))) << r.errorString().toStdString();
    EXPECT_EQ(slurp(path("single.txt")), slurp(path("src/sub/b.txt")));
    EXPECT_FALSE(r.extract("missing.txt", path("missing.txt")));
    EXPECT_FALSE(QFile::exists(path("missing.txt")));

    put(path("dest/a.txt"), "old content");
    ASSERT_TRUE(r.extractAll(path("dest"))) << r.errorString().toStdString();
    EXPECT_EQ(slurp(path("dest/a.txt")), "alpha");
    EXPECT_EQ(slurp(path("dest/sub/deep/c.jpg")), "jpeg");
    // Zip's basic timestamps have a two-second step, so the times are compared in units of two
    // seconds: 1001 may come back as 1000, and both give 500.
    EXPECT_EQ(QFileInfo(path("dest/a.txt")).lastModified().toSecsSinceEpoch() / 2,
              QFileInfo(path("src/a.txt")).lastModified().toSecsSinceEpoch() / 2);
}

// The outside tools are an independent check: a mistake shared by our writer and reader would pass
// a plain round trip.
TEST_F(Zip, ArchivesOfTheCommandLineToolsAreReadAndOursAreReadByThem)
{
    if (!haveTool("zip") || !haveTool("unzip"))
        GTEST_SKIP() << "zip/unzip not installed";
    int code = -1;
    run(path("src"), "zip", {"-r", "-q", path("tool.zip"), "."}, &code);
    ASSERT_EQ(code, 0);
    ZipReader r(path("tool.zip"));
    const QStringList stored = names(r);
    EXPECT_TRUE(stored.contains("sub/")); // folder entries
    EXPECT_TRUE(stored.contains("sub/deep/c.jpg"));
    ASSERT_TRUE(r.extractAll(path("fromtool"))) << r.errorString().toStdString();
    EXPECT_EQ(slurp(path("fromtool/sub/b.txt")), slurp(path("src/sub/b.txt")));

    ZipWriter w(path("ours.zip"));
    w.setBasePath(path("src"));
    ASSERT_TRUE(w.addFolder(path("src"), "radice"));
    ASSERT_TRUE(w.addData("àccento €.txt", "x"));
    ASSERT_TRUE(w.write());
    run(tmp.path(), "unzip", {"-t", "-q", path("ours.zip")}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(run(tmp.path(), "unzip", {"-p", path("ours.zip"), "radice/sub/b.txt"}), slurp(path("src/sub/b.txt")));
    // -Z1 lists bare names one per line; the accented name must come back as UTF-8.
    EXPECT_TRUE(QString::fromUtf8(run(tmp.path(), "unzip", {"-Z1", path("ours.zip")})).contains("àccento €.txt"));
}

TEST_F(Zip, UnsafeNamesAreNeverExtracted)
{
    // One level below another folder, so that a name climbing out of dest would land in deep/,
    // still inside the temporary folder where the test can look. For example a/../../up.txt would
    // become deep/up.txt.
    const QString dest = path("deep/dest");
    {
        ZipReader r(zt::testDataPath("platform/fixtures/evil.zip"));
        EXPECT_FALSE(r.extractAll(dest));
        EXPECT_TRUE(r.errorString().contains("../evil.txt")) << r.errorString().toStdString();
        EXPECT_FALSE(QFile::exists(path("deep/evil.txt")));
        EXPECT_FALSE(QFile::exists(dest + "/ok.txt")); // refused before anything is written
        EXPECT_FALSE(r.extract("../evil.txt", dest + "/x.txt"));
        EXPECT_EQ(r.read("ok.txt").value_or("?"), "buono\n");
    }
    ZipReader r(zt::testDataPath("platform/fixtures/unsafe-names.zip"));
    const QStringList unsafe = {"/tmp/zux-abs.txt", "a/../../up.txt", "..\\back.txt", "C:/drive.txt",
                                "sub/..\\..\\mixed.txt"};
    for (const QString &name : unsafe) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(r.contains(name));
        EXPECT_FALSE(ZipReader::isSafeEntryName(name));
        // The destination here is harmless; the entry's own name is enough for the refusal.
        EXPECT_FALSE(r.extract(name, dest + "/x.txt"));
    }
    EXPECT_FALSE(r.extractAll(dest));
    EXPECT_FALSE(QFile::exists("/tmp/zux-abs.txt"));
    EXPECT_FALSE(QFile::exists(path("deep/up.txt")));
    EXPECT_FALSE(QFile::exists(path("deep/back.txt")));
    EXPECT_FALSE(QDir(dest).exists() && !QDir(dest).isEmpty());
    // Two dots are refused as a whole path component, not as part of a longer name.
    for (const char *safe : {"a.txt", "a/b/c.txt", "./a.txt", "a..b.txt", "..a/b"})
        EXPECT_TRUE(ZipReader::isSafeEntryName(safe)) << safe;
}

TEST_F(Zip, MissingOrDamagedArchivesGiveAClearError)
{
    QByteArray noise(20000, 0);
    // The fixed seed gives the same bytes on every run. Random bytes hardly compress, so the
    // stored entry stays near 20000 bytes and the offset of 1000 used below falls inside its data.
    QRandomGenerator gen(7);
    for (char &c : noise)
        c = char(gen.bounded(256));
    ZipWriter w(path("good.zip"));
    ASSERT_TRUE(w.addData("dati.txt", noise));
    ASSERT_TRUE(w.write());
    const QByteArray good = slurp(path("good.zip"));
    // A zip keeps its directory at the end, so the first half has none.
    put(path("truncated.zip"), good.left(good.size() / 2));
    put(path("garbage.zip"), "this is not a zip archive at all");
    put(path("empty.zip"), "");

    struct Case {
        const char *file;
        const char *says;
    } cases[] = {
        {"missing.zip", "inesistente"},
        {"truncated.zip", "non è un archivio zip valido"},
        {"garbage.zip", "non è un archivio zip valido"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        ZipReader r(path(c.file));
        EXPECT_FALSE(r.open());
        EXPECT_TRUE(r.entries().isEmpty());
        EXPECT_FALSE(r.extractAll(path("out")));
        EXPECT_TRUE(r.errorString().contains(QString::fromUtf8(c.says))) << r.errorString().toStdString();
        EXPECT_TRUE(r.errorString().contains(c.file));
    }
    ZipReader empty(path("empty.zip"));
    EXPECT_FALSE(empty.read("x").has_value());

    // Damaged data inside a sound directory: the checksum catches it when the entry is read.
    QByteArray bad = good;
    const qsizetype at = bad.indexOf("dati.txt") + 1000; // well inside the data after the local header
    // XOR with a non-zero value is sure to change the byte, whatever it was.
    bad[at] = char(bad[at] ^ 0x55);
    put(path("badcrc.zip"), bad);
    ZipReader r(path("badcrc.zip"));
    // Opening succeeds because the directory is intact; the fault shows when the data is read.
    EXPECT_TRUE(r.open());
    EXPECT_FALSE(r.read("dati.txt").has_value());
    EXPECT_FALSE(r.extract("dati.txt", path("dati.txt")));
    EXPECT_FALSE(QFile::exists(path("dati.txt")));
    // Streamed, the damaged entry ends at its fault instead of waiting for bytes that cannot come.
    const auto dev = r.openEntry("dati.txt");
    ASSERT_TRUE(dev);
    while (dev->read(64 * 1024).size() > 0) {
    }
    // Reaching the end is not proof of success: failed() tells a broken entry from a complete one.
    EXPECT_TRUE(dev->atEnd());
    EXPECT_TRUE(dev->failed());
}

TEST_F(Zip, EntryInflatingPastTheLimitIsAFault)
{
    ZipWriter w(path("bomba.zip"));
    ASSERT_TRUE(w.addData("zeri.txt", QByteArray(1024 * 1024, '0')));
    ASSERT_TRUE(w.write());
    ZipReader r(path("bomba.zip"));
    // The limit is inclusive: 1048576 bytes pass at 1048576 and fail at 1048575.
    r.setEntrySizeLimit(1024 * 1024);
    EXPECT_TRUE(r.read("zeri.txt").has_value()); // exactly at the limit
    r.setEntrySizeLimit(1024 * 1024 - 1);
    EXPECT_FALSE(r.read("zeri.txt").has_value());
    EXPECT_TRUE(r.errorString().contains("troppo grande")) << r.errorString().toStdString();

    // An entry that declares less than it holds is stopped by the bytes actually read.
    put(path("bugiardo.zip"), zt::zipAMano({{"zeri.txt", QByteArray(4096, '0'), 0, 10}}));
    ZipReader bugiardo(path("bugiardo.zip"));
    // The declared 10 bytes are under this limit and the real 4096 over it, so checking the
    // declared size alone would let the entry through.
    bugiardo.setEntrySizeLimit(1000);
    EXPECT_FALSE(bugiardo.read("zeri.txt").has_value());
}

} // namespace
