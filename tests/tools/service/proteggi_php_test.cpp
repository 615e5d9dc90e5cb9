// The portal's parameters wrapped in CLEAN_VAR: lines before and after, a whole source (golden,
// bytes and line ends kept), and the folder command's refusals, backups and second run.

#include "platform/WriteProbe.h"
#include "startup/main_prg_Globali.h"
#include "support/ScriptedPort.h"
#include "support/TestDb.h"
#include "tools/service/Proteggi_Php.h"
#include "tools/service/Proteggi_Siti.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace servizio;

// Checks how request parameters in PHP sources get wrapped, first on text in memory and then on a
// site folder. The plain tests feed fragments and one stored page to the rewriting functions and
// compare text, occurrence lists and counts. The fixture tests lay out a small site in a temporary
// folder, queue the operator's answer on a scripted port, run the folder command and then look at
// three things: its result, the messages the port saw, and the files left on disk. The stored pair
// prima.php and dopo.php serves both halves, so a change to either page also moves the counts
// expected in the folder tests.
QByteArray leggi(const QString &percorso)
{
    QFile f(percorso);
    // A file that cannot be opened gives a marker text instead of an empty array, so a missing
    // file never compares equal to an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}

TEST(ProteggiPhp, RigheAvvolteELasciate)
{
    struct Caso {
        const char *prima, *dopo;
    } casi[] = {
        {"$id = $_GET['id'];", "$id = CLEAN_VAR($_GET['id']);"},
        {"if (isset($_GET['id'])) $id = $_GET['id'];", "if (isset($_GET['id'])) $id = CLEAN_VAR($_GET['id']);"},
        {"$s = $_POST['a'] . $_GET['b'];", "$s = CLEAN_VAR($_POST['a']) . CLEAN_VAR($_GET['b']);"},
        {"$s = $_GET['a'] . $_GET['b'];", "$s = CLEAN_VAR($_GET['a']) . CLEAN_VAR($_GET['b']);"},
        {"if (isset( $_GET['a']))", "if (isset( $_GET['a']))"},
        {"if (ISSET($a, $_POST['b']))", "if (ISSET($a, $_POST['b']))"},
        {"unset($_GET['a']);", "unset($_GET['a']);"},
        {"$v = $_get['a'];", "$v = $_get['a'];"},
        {"$_GET['a']", "CLEAN_VAR($_GET['a'])"},
        {"$l = $_GET['list'][0];", "$l = CLEAN_VAR($_GET['list'])[0];"},
        {"$v = CLEAN_VAR($_GET['a']);", "$v = CLEAN_VAR($_GET['a']);"},
        {"$v = clean_var ( $_GET['a']);", "$v = clean_var ( $_GET['a']);"},
        {"$v = $_GET['a'", "$v = $_GET['a'"},
        {"$v = $_GET[$k[0]];", "$v = CLEAN_VAR($_GET[$k[0]]);"},
        {"$v = $_GET[\"a]\"];", "$v = CLEAN_VAR($_GET[\"a]\"]);"},
        {"$v = $_GET[$_POST['k']];", "$v = CLEAN_VAR($_GET[CLEAN_VAR($_POST['k'])]);"},
        {"$_POST['x'] = 1;", "$_POST['x'] = 1;"},
        {"$_GET['n']++; --$_GET['m'];", "$_GET['n']++; --$_GET['m'];"},
        {"$_GET['a']['b'] .= 'x';", "$_GET['a']['b'] .= 'x';"},
        {"$r = &$_GET['a'];", "$r = &$_GET['a'];"},
        {"$v = $_GET['a'] ?? 'd';", "$v = $_GET['a'] ?? 'd';"},
        {"if ($a &&$_GET['a'] == 1)", "if ($a &&CLEAN_VAR($_GET['a']) == 1)"},
        {"if ($_GET['a'] >= 3 || $_GET['b'] <= 4 || $_GET['c'] != 5)",
         "if (CLEAN_VAR($_GET['a']) >= 3 || CLEAN_VAR($_GET['b']) <= 4 || CLEAN_VAR($_GET['c']) != 5)"},
        {"$x = [$_GET['k'] => 1];", "$x = [CLEAN_VAR($_GET['k']) => 1];"},
        {"$a = f($_GET['a']);", "$a = f(CLEAN_VAR($_GET['a']));"},
        {"// $_GET['a']", "// $_GET['a']"},
        {"# $_GET['a']", "# $_GET['a']"},
        {"$s = '$_GET[a]';", "$s = '$_GET[a]';"},
        {"$s = \"x $_GET[a]\";", "$s = \"x $_GET[a]\";"},
        {"/* $_GET['a'] */ $b = $_GET['b'];", "/* $_GET['a'] */ $b = CLEAN_VAR($_GET['b']);"},
        {"$v = $$_GET['a'];", "$v = $$_GET['a'];"},
        // The inserted parenthesis counts as a second run counts it.
        {"$a = $_GET[isset(] . $_GET['b'];", "$a = CLEAN_VAR($_GET[isset(]) . CLEAN_VAR($_GET['b']);"},
        // After a "<<<" that opens nothing the wrap would open a heredoc.
        {"$x = <<<$_GET['a'] . isset(\nCLEAN_VAR($y) . $_GET['b'];",
         "$x = <<<$_GET['a'] . isset(\nCLEAN_VAR($y) . $_GET['b'];"},
        {"$x = <<< $_GET['a'];", "$x = <<< $_GET['a'];"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.prima);
        // The opening tag goes in front of both texts because PHP treats what stands outside it as
        // plain output, not code.
        const QByteArray prima = QByteArray("<?php ") + c.prima, dopo = QByteArray("<?php ") + c.dopo;
        const SorgenteProtetto p = ProteggiSorgente(prima);
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(p.testo.toStdString(), dopo.toStdString());
        // A second run changes nothing.
        EXPECT_EQ(ProteggiSorgente(p.testo).testo.toStdString(), dopo.toStdString());
    }
    // INOCULA takes the opening and closing marks from its caller and here touches only the
    // variable named by them: the $_POST read in the same line stays bare.
    EXPECT_EQ(INOCULA("$s = $_POST['a'] . $_GET['b'];", "$_GET[", "]"), "$s = $_POST['a'] . CLEAN_VAR($_GET['b']);");
    // The text holds no ")" to end the parameter, and it comes back unchanged.
    EXPECT_EQ(INOCULA("$s = $_GET['a'];", "$_GET[", ")"), "$s = $_GET['a'];");
}

TEST(ProteggiPhp, UnSorgenteInteroTieneByteEFiniRiga)
{
    const SorgenteProtetto p = ProteggiSorgente(leggi(zt::testDataPath("tools/service/php/prima.php")));
    EXPECT_EQ(p.testo.toStdString(), leggi(zt::testDataPath("tools/service/php/dopo.php")).toStdString());
    QStringList occorrenze;
    // Each occurrence becomes one line of text: its line number, the source text, then either
    // "avvolta" or the reason it was left alone.
    for (const OccorrenzaPhp &o : p.occorrenze)
        occorrenze << QString::number(o.riga) + " " + QString::fromLatin1(o.testo) + " " +
                          (o.avvolta ? QString("avvolta") : DescrizioneMotivo(o.motivo));
    // Joined into one string, so order counts as well as content: occurrences are expected from
    // the top of the page down, and from left to right within a line.
    EXPECT_EQ(occorrenze.join("\n").toStdString(),
              QStringList({
                              "4 $_GET['id'] avvolta",
                              "4 $_GET['n'] avvolta",
                              "5 $_GET['id'] dentro isset( o unset(, o prima di ??",
                              "5 $_POST['x'] avvolta",
                              "7 $_GET['c'] avvolta",
                              "9 $_GET[h] dentro una stringa: da rivedere a mano",
                              "14 $_POST['scritto'] scritta o presa per riferimento",
                              "14 $_POST['letto'] avvolta",
                              "15 $_GET['s'] dentro una stringa: da rivedere a mano",
                              "15 $_GET[$c[0]] avvolta",
                              "16 $_GET['z'] già protetta",
                          })
                  .join("\n")
                  .toStdString());
    // Six of the eleven occurrences listed above are marked "avvolta"; the other five carry a
    // reason.
    EXPECT_EQ(p.avvolte(), 6);
    EXPECT_EQ(ProteggiSorgente("").testo, QByteArray());
}

TEST(ProteggiPhp, LaDefinizioneDiCleanVar)
{
    // A definition is recognised with any spacing, in lower case and with the & of a function
    // returning by reference. A call, or a longer name such as CLEAN_VARS, does not count as one.
    EXPECT_TRUE(DefinisceCleanVar("<?php\nfunction CLEAN_VAR($v) { return $v; }"));
    EXPECT_TRUE(DefinisceCleanVar("<?php function  &clean_var ($v)"));
    EXPECT_FALSE(DefinisceCleanVar("<?php $x = CLEAN_VAR($v);"));
    EXPECT_FALSE(DefinisceCleanVar("<?php function CLEAN_VARS($v)"));
}

// A site built afresh for each test, with the reports in a second temporary folder so that they
// never appear among the site's own files. Both folders are deleted with the fixture.
class ProteggiCartella : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sito.isValid() && resoconti.isValid());
        metti("pagina.php", leggi(zt::testDataPath("tools/service/php/prima.php")));
        metti("vuota.php", "");
        // It holds a parameter that would be wrapped in an ordinary page; its leading underscore
        // is the form backups take, and the command has to leave it alone.
        metti("_vecchia.php", "<?php $a = $_GET['a'];");
        QDir(sito.path()).mkdir("include");
        // The definition sits in a subfolder and in a .inc file, so the command must look beyond
        // the .php files at the top to find it. Without it the run is refused.
        metti("include/funzioni.inc", "<?php function CLEAN_VAR($v) { return addslashes($v); }");
    }
    // Opening for writing truncates, so a second call with the same name replaces the file. The
    // assertion needs a void function, and on failure it leaves only this helper, not the test
    // that called it.
    void metti(const QString &nome, const QByteArray &testo)
    {
        QFile f(sito.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    }
    QByteArray file(const QString &nome) { return leggi(sito.filePath(nome)); }
    // Lists files alone, without the include folder, sorted by name so that the result can be
    // compared with a fixed list.
    QStringList nomi() { return QDir(sito.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir sito, resoconti;
    zt::ScriptedPort port;
};

TEST_F(ProteggiCartella, RiscriveConLaCopiaEUnaSecondaCorsaNonCambiaNulla)
{
    // The answer is queued before the run, which asks for confirmation partway through.
    port.answerYes();
    EsitoProteggiSiti e = ProteggiSiti(sito.path(), resoconti.path());
    ASSERT_TRUE(e.eseguito) << port.dump().toStdString();
    EXPECT_EQ(e.modificati, QStringList{"pagina.php"});
    EXPECT_EQ(e.avvolte, 6);
    // The page's eleven occurrences, less six wrapped and one already protected, leave four to
    // look at by hand.
    EXPECT_EQ(e.daRivedere, 4);
    EXPECT_TRUE(port.saw("", "Fine"));
    EXPECT_EQ(file("pagina.php"), leggi(zt::testDataPath("tools/service/php/dopo.php")));
    EXPECT_EQ(file("_pagina.php"), leggi(zt::testDataPath("tools/service/php/prima.php")));
    EXPECT_EQ(file("_vecchia.php"), "<?php $a = $_GET['a'];");
    // The exact list shows that no working file stays behind and that the unchanged empty page
    // gets no backup.
    EXPECT_EQ(nomi(), QStringList({"_pagina.php", "_vecchia.php", "pagina.php", "vuota.php"}));
    const QString resoconto = QString::fromUtf8(leggi(e.resoconto));
    EXPECT_TRUE(resoconto.contains("pagina.php: modificato\n  riga 4: $_GET['id'] - protetta"))
        << resoconto.toStdString();
    EXPECT_TRUE(resoconto.contains("vuota.php: invariato"));

    // Forgets the first run's messages and queues a new answer for the second.
    port.clear();
    port.answerYes();
    // The backup's name is now taken, yet the run is not refused, because no page needs changing
    // any more.
    e = ProteggiSiti(sito.path(), resoconti.path());
    EXPECT_TRUE(e.eseguito) << port.dump().toStdString();
    EXPECT_TRUE(e.modificati.isEmpty());
    // The backup still holds the source from before the first run, not the wrapped one.
    EXPECT_EQ(file("_pagina.php"), leggi(zt::testDataPath("tools/service/php/prima.php")));
}

TEST_F(ProteggiCartella, SenzaCleanVarOConCopiaOccupataNonScriveNulla)
{
    // The cases share one site and run in order, each changing what the previous one left.
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        const char *messaggio;
    } casi[] = {
        {"senza definizione", [this] { QFile::remove(sito.filePath("include/funzioni.inc")); }, "CLEAN_VAR"},
        {"copia occupata",
         [this] {
             // Puts back the definition removed by the first case; otherwise the refusal would
             // again be about CLEAN_VAR and not about the occupied name.
             metti("include/funzioni.inc", "<?php function CLEAN_VAR($v) {}");
             metti("_pagina.php", "copia di prima");
         },
         "_pagina.php"},
    };
    const QByteArray prima = file("pagina.php");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        c.prepara();
        EXPECT_FALSE(ProteggiSiti(sito.path(), resoconti.path()).eseguito);
        EXPECT_TRUE(port.saw("#", c.messaggio)) << port.dump().toStdString();
        EXPECT_EQ(file("pagina.php"), prima);
    }
    // The file that was in the way keeps its own content.
    EXPECT_EQ(file("_pagina.php"), "copia di prima");
    port.clear();
    EXPECT_FALSE(ProteggiSiti(sito.filePath("manca"), resoconti.path()).eseguito);
    EXPECT_TRUE(port.saw("#", "non esiste"));
}

TEST_F(ProteggiCartella, UnNoLasciaSoloIlResoconto)
{
    const QByteArray prima = file("pagina.php");
    port.answerNo();
    const EsitoProteggiSiti e = ProteggiSiti(sito.path(), resoconti.path());
    EXPECT_FALSE(e.eseguito);
    // The question carries the totals, the same six and four that a confirmed run returns.
    EXPECT_TRUE(port.saw("?", "1 file da modificare, 6 parametri da proteggere, 4 da rivedere a mano"))
        << port.dump().toStdString();
    EXPECT_EQ(file("pagina.php"), prima);
    EXPECT_FALSE(QFile::exists(sito.filePath("_pagina.php")));
    // The report outlives a "no", and its path is returned even though nothing was carried out.
    EXPECT_TRUE(QFile::exists(e.resoconto));
}

// A source that cannot be written, or put in place, leaves the site as it was: no source changed, no
// backup, no folder of the run's, and no report that would list as changed what is not.
TEST_F(ProteggiCartella, UnaScritturaNonRiuscitaLasciaIlSitoComEra)
{
    const QByteArray prima = file("pagina.php");
    // Hidden entries and folders are included, so a leftover temporary file or working folder
    // would show up too.
    const QStringList nomiPrima = QDir(sito.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The report is write 1, the new source write 2, its rename to the backup's name write 3.
    const struct {
        // k is the number of the write made to fail, writer the name the probe records for it, and
        // messaggio a part of the message expected.
        int k;
        const char *writer, *messaggio;
    } casi[] = {
        {2, "ProteggiSiti", "pagina.php [No space left on device]. Nessun file modificato"},
        {3, "renameFile", "Nessun file modificato"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.writer);
        port.clear();
        port.answerYes();
        {
            // The probe lives only in this block, so it is gone before the files are checked.
            platform::writeprobe::Watch probe;
            probe.failAt(c.k);
            EXPECT_FALSE(ProteggiSiti(sito.path(), resoconti.path()).eseguito);
            // Confirms that the intended write failed: if the command gains or reorders a write,
            // the number in k points elsewhere and this line tells.
            EXPECT_EQ(probe.failed().writer, c.writer);
        }
        EXPECT_TRUE(port.saw("#", c.messaggio)) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "Fine"));
        EXPECT_EQ(file("pagina.php"), prima);
        // The next case starts from this same folder, so each failure must leave it exactly as
        // found.
        EXPECT_EQ(QDir(sito.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), nomiPrima);
        // Unlike after a "no", the report is removed as well.
        EXPECT_TRUE(QDir(resoconti.path()).isEmpty());
    }
}

// The rewritten source keeps the permissions the web server reads it with.
TEST_F(ProteggiCartella, IlSorgenteRiscrittoTieneIPermessi)
{
    // On Unix Qt reports the owner's rights also as those of the current user, so both sets are
    // listed for the equality at the end to hold. Read access for the group but not for others
    // differs from what a newly created file usually gets, so lost permissions would be noticed.
    const QFileDevice::Permissions permessi =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(sito.filePath("pagina.php"), permessi));
    port.answerYes();
    ASSERT_TRUE(ProteggiSiti(sito.path(), resoconti.path()).eseguito) << port.dump().toStdString();
    EXPECT_EQ(file("pagina.php"), leggi(zt::testDataPath("tools/service/php/dopo.php")));
    EXPECT_EQ(QFile::permissions(sito.filePath("pagina.php")), permessi);
}

} // namespace
