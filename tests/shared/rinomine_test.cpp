// A batch of renames whole or not at all, and the run's own folder its files are written into first.

#include "platform/WriteProbe.h"
#include "shared/files/Rinomine.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList nomi(const QString &cartella)
{
    return QDir(cartella).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(Rinomine, UnaRinominaFallitaRiportaQuellePrimaAlLoroNome)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    for (const char *n : {"a", "b", "c"})
        ASSERT_TRUE(zt::writeFile(d.filePath(n), n));
    const QList<std::pair<QString, QString>> coppie = {
        {d.filePath("a"), d.filePath("A")}, {d.filePath("b"), d.filePath("B")}, {d.filePath("c"), d.filePath("C")}};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        platform::writeprobe::Watch w;
        w.failAt(k);
        QString errore;
        EXPECT_FALSE(Fuzioni::RinominaTutti(coppie, errore));
        EXPECT_TRUE(errore.contains(coppie[k - 1].first)) << errore.toStdString();
        EXPECT_EQ(nomi(d.path()), QStringList({"a", "b", "c"}));
        EXPECT_EQ(zt::readFile(d.filePath("b")), "b");
    }
    QString errore;
    EXPECT_TRUE(Fuzioni::RinominaTutti(coppie, errore)) << errore.toStdString();
    EXPECT_EQ(nomi(d.path()), QStringList({"A", "B", "C"}));
}

TEST(Rinomine, LaCartellaDiPosaVaViaConQuelloCheContiene)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    QString percorso;
    {
        const Fuzioni::CartellaDiPosa posa(d.path(), "prova");
        ASSERT_TRUE(posa.Ok());
        percorso = posa.Percorso();
        // The run's mark in its name, as the temporary names of a file being written carry it.
        EXPECT_TRUE(QRegularExpression("/\\.prova\\.\\d+_[0-9a-f]{8}\\.partial$").match(percorso).hasMatch())
            << percorso.toStdString();
        ASSERT_TRUE(zt::writeFile(posa.File("x.pdf"), "x"));
        EXPECT_TRUE(QFile::exists(d.filePath(QFileInfo(percorso).fileName() + "/x.pdf")));
    }
    EXPECT_FALSE(QFileInfo::exists(percorso));
    EXPECT_TRUE(nomi(d.path()).isEmpty());

    const Fuzioni::CartellaDiPosa altrove(d.filePath("manca/ancora"), "prova");
    EXPECT_FALSE(altrove.Ok());
    EXPECT_TRUE(altrove.Percorso().isEmpty());
}

} // namespace
