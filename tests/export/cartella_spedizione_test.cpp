// A shipment's own folder: what it holds reaches the destination folder and the folder goes; undone,
// it goes with the parents made for it and never a folder that was there before; and only a journal
// entry that names such a folder is taken for one.

#include "export/output/Cartella_Spedizione.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void scrivi(const QString &percorso, const QByteArray &dati)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(percorso).absolutePath()));
    ASSERT_TRUE(zt::writeFile(percorso, dati));
}

} // namespace

TEST(CartellaSpedizione, SoloUnaCartellaDellaSpedizioneLoE)
{
    const struct {
        const char *percorso;
        bool cartella;
    } casi[] = {
        {"/dati/out/report.123_ab.partial/", true},
        // The result file's own provisional name, a file.
        {"/dati/out/F.TXT.123_ab.partial", false},
        // A folder under one whose name has the mark in it.
        {"/dati/out.123_ab.partial/report/", false},
        {"/dati/out/report/", false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.percorso);
        EXPECT_EQ(esportazione::ECartellaSpedizione(QString::fromUtf8(c.percorso)), c.cartella);
    }
}

TEST(CartellaSpedizione, AnnullataToglieSoloLeCartelleCheHaCreato)
{
    QTemporaryDir radice;
    ASSERT_TRUE(radice.isValid());
    // A folder that was there before, empty: it stays.
    const QString esistente = radice.filePath("clienti");
    ASSERT_TRUE(QDir().mkpath(esistente));
    esportazione::CartellaSpedizione c(esistente + "/ENTE/report/");
    ASSERT_TRUE(c.Prepara());
    EXPECT_TRUE(c.Percorso().startsWith(esistente + "/ENTE/report.")) << c.Percorso().toStdString();
    scrivi(c.Percorso() + "riepilogo.xls", "r");
    EXPECT_EQ(c.File(), QStringList{"riepilogo.xls"});
    c.Annulla();
    EXPECT_FALSE(QFileInfo::exists(c.Percorso()));
    EXPECT_FALSE(QFileInfo::exists(esistente + "/ENTE"));
    EXPECT_TRUE(QFileInfo(esistente).isDir());
    EXPECT_EQ(QDir(radice.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"clienti"});
}

TEST(CartellaSpedizione, PubblicataPortaTuttoAlSuoPostoESeNeVa)
{
    QTemporaryDir radice;
    ASSERT_TRUE(radice.isValid());
    const QString destinazione = radice.filePath("report/");
    scrivi(destinazione + "vecchio.txt", "prima");
    scrivi(destinazione + "riepilogo.xls", "prima");
    esportazione::CartellaSpedizione c(destinazione);
    ASSERT_TRUE(c.Prepara());
    scrivi(c.Percorso() + "riepilogo.xls", "nuovo");
    scrivi(c.Percorso() + "sotto/scheda.pdf", "pdf");
    QStringList pubblicati;
    QString errore;
    ASSERT_TRUE(c.Pubblica(pubblicati, errore)) << errore.toStdString();
    EXPECT_EQ(pubblicati, (QStringList{destinazione + "riepilogo.xls", destinazione + "sotto/scheda.pdf"}));
    EXPECT_EQ(zt::readFile(destinazione + "riepilogo.xls"), "nuovo");
    EXPECT_EQ(zt::readFile(destinazione + "sotto/scheda.pdf"), "pdf");
    EXPECT_EQ(zt::readFile(destinazione + "vecchio.txt"), "prima");
    EXPECT_FALSE(QFileInfo::exists(c.Percorso()));
    EXPECT_EQ(QDir(radice.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"report"});
}
