// A file written over by a step that may be undone: whatever steps ran, and however often the step
// began again (a transaction sent again after a conflict), undoing it leaves the path byte for byte as
// it was before the first, and confirming it leaves the step's own file and no copy aside.
#include "platform/WriteProbe.h"
#include "shared/files/File_Da_Parte.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The step's own write at the path, marked as the step's.
void scrivi(Fuzioni::FileDaParte &f, const QByteArray &byte)
{
    ASSERT_TRUE(zt::writeFile(f.Percorso(), byte));
    f.Scritto();
}

} // namespace

TEST(FileDaParte, AnnullatoIlPassoIlFileEComEraConfermatoENuovo)
{
    const struct {
        const char *nome;
        bool prima;    // a file at the path before the step
        int tentativi; // how often the step begins
        bool conferma; // the step stands
    } casi[] = {
        {"earlier file, undone", true, 1, false},
        {"earlier file, begun again, undone", true, 3, false},
        {"no file, begun again, undone", false, 2, false},
        {"earlier file, begun again, confirmed", true, 2, true},
        {"no file, confirmed", false, 1, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        Fuzioni::FileDaParte f(dir.filePath("SCARTATI_1.csv"));
        if (c.prima) {
            ASSERT_TRUE(zt::writeFile(f.Percorso(), "PRIMA"));
        }
        QString errore;
        for (int n = 1; n <= c.tentativi; ++n) {
            ASSERT_TRUE(f.MettiDaParte(errore)) << errore.toStdString();
            scrivi(f, "PASSO " + QByteArray::number(n));
        }
        if (c.conferma) {
            ASSERT_TRUE(f.Conferma(errore)) << errore.toStdString();
            EXPECT_EQ(zt::readFile(f.Percorso()), "PASSO " + QByteArray::number(c.tentativi));
        } else {
            ASSERT_TRUE(f.Rimetti(errore)) << errore.toStdString();
            if (c.prima) {
                EXPECT_EQ(zt::readFile(f.Percorso()), "PRIMA");
            } else {
                EXPECT_FALSE(QFileInfo::exists(f.Percorso()));
            }
        }
        EXPECT_FALSE(QFileInfo::exists(f.Tenuto()));
    }
}

// The earlier file that cannot go aside stops the step with the path as it was; the one that cannot
// come back stays whole aside, and the next try puts it back.
TEST(FileDaParte, UnaRinominaFallitaNonPerdeIlFileDiPrima)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Fuzioni::FileDaParte f(dir.filePath("1.jpg"));
    ASSERT_TRUE(zt::writeFile(f.Percorso(), "PRIMA"));
    QString errore;
    {
        platform::writeprobe::Watch sonda;
        sonda.failAt(1);
        EXPECT_FALSE(f.MettiDaParte(errore));
        EXPECT_EQ(sonda.failed().writer, "renameFile");
    }
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(zt::readFile(f.Percorso()), "PRIMA");
    EXPECT_FALSE(QFileInfo::exists(f.Tenuto()));

    ASSERT_TRUE(f.MettiDaParte(errore));
    scrivi(f, "PASSO");
    {
        platform::writeprobe::Watch sonda;
        sonda.failAt(1);
        EXPECT_FALSE(f.Rimetti(errore));
        EXPECT_EQ(sonda.failed().writer, "replaceFile");
    }
    EXPECT_EQ(zt::readFile(f.Tenuto()), "PRIMA");
    Fuzioni::FileDaParte dopo(f.Percorso());
    ASSERT_TRUE(dopo.Recupera(errore));
    EXPECT_EQ(zt::readFile(f.Percorso()), "PRIMA");
    EXPECT_FALSE(QFileInfo::exists(f.Tenuto()));
}
