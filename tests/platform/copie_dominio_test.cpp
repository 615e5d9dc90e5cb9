// Files outside the platform are copied and moved only through platform::paths::copyFile and
// renameFile: each is then a file write the tests' seam can fail, and its failure reaches the run
// under way. A direct call of Qt's, the standard library's or the C library's own would do neither.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The lines of `testo` that copy or move a file directly, comments left out.
QStringList copieDirette(const QString &testo)
{
    static const QRegularExpression diretta(
        R"((QFile|QDir)::(copy|rename)\s*\(|(\.|->)rename\s*\(|filesystem::(rename|copy|copy_file)\s*\(|\brename\s*\()");
    QStringList trovate;
    const QStringList righe = testo.split('\n');
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QString codice = righe[i].section(QStringLiteral("//"), 0, 0);
        if (diretta.match(codice).hasMatch())
            trovate << QString::number(i + 1) + ": " + righe[i].trimmed();
    }
    return trovate;
}

} // namespace

TEST(CopieDelDominio, TheRuleSeesEveryDirectForm)
{
    const struct {
        const char *riga;
        bool diretta;
    } casi[] = {
        {"if (!QFile::copy(da, a))", true},
        {"return QFile::rename(nuovo, file);", true},
        {"QDir::rename (a, b);", true},
        {"else if (!cartella.rename(vecchio, nuovo))", true},
        {"if (!file_->rename(percorso_))", true},
        {"std::filesystem::copy_file(a, b, ec);", true},
        {"::rename(a, b);", true},
        {"if (!platform::paths::copyFile(da, a))", false},
        {"(void)platform::paths::renameFile(copia, file);", false},
        {"return immagine.copy(r);", false},
        {"// rename() would replace an empty folder", false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.riga);
        EXPECT_EQ(!copieDirette(QString::fromLatin1(c.riga)).isEmpty(), c.diretta);
    }
}

TEST(CopieDelDominio, NoFileOutsideThePlatformCopiesOrMovesDirectly)
{
    const QString radice = QStringLiteral(ZUX_SOURCE_DIR "/src/");
    QStringList trovate;
    int letti = 0;
    for (QDirIterator it(radice, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString percorso = it.next();
        const QString relativo = percorso.mid(radice.size());
        if (relativo.startsWith(QLatin1String("platform/")))
            continue;
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
        ++letti;
        for (const QString &r : copieDirette(QString::fromUtf8(f.readAll())))
            trovate << relativo + ":" + r;
    }
    EXPECT_GT(letti, 100) << "the sources were not found under " << radice.toStdString();
    EXPECT_TRUE(trovate.isEmpty()) << trovate.join('\n').toStdString();
}
