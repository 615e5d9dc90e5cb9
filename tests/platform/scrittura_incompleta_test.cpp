// A write of bytes that went short with no error of its own (a full disk, a quota, the probe's cut)
// is told as one, with the bytes written and the folder; any other failure keeps the device's text.

#include "platform/Paths.h"
#include "platform/WriteProbe.h"
#include "support/StampaQt.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ScritturaIncompleta, DiceQuantiByteENomeLaCartella)
{
    QTemporaryDir cartella;
    const QString dentro = cartella.filePath("sotto");
    ASSERT_TRUE(QDir().mkpath(dentro));
    const QByteArray dieci = "0123456789";
    const struct {
        const char *nome;
        qint64 taglio;      // the write cut short (0: none)
        bool ancoraIntera;  // a whole write into the same file after it
        const char *atteso; // empty: the device's own text
    } casi[] = {
        {"cut short", 1, false, "scrittura incompleta (5 byte su 10) nella cartella "},
        {"whole after the cut", 1, true, ""},
        {"never cut", 0, false, ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QSaveFile f(dentro + "/dati.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        {
            platform::writeprobe::Watch w;
            w.shortAt(c.taglio);
            EXPECT_EQ(platform::writeprobe::write(f, dieci), c.taglio ? 5 : 10);
            if (c.ancoraIntera) {
                EXPECT_EQ(platform::writeprobe::write(f, dieci), 10);
            }
        }
        const QString atteso = *c.atteso ? QString(c.atteso) + dentro : f.errorString();
        EXPECT_EQ(platform::paths::writeError(f), atteso);
        f.cancelWriting();
    }
}

TEST(ScritturaIncompleta, UnAltroDispositivoOUnErroreProprioTengonoIlLoroTesto)
{
    QTemporaryDir cartella;
    QByteArray dati;
    QBuffer memoria(&dati);
    ASSERT_TRUE(memoria.open(QIODevice::WriteOnly));
    QFile altro(cartella.filePath("altro.txt"));
    {
        platform::writeprobe::Watch w;
        w.shortAt(1);
        EXPECT_EQ(platform::writeprobe::write(memoria, "abcd"), 2);
    }
    // Not a file: no folder to name.
    EXPECT_EQ(platform::paths::writeError(memoria), "scrittura incompleta (2 byte su 4)");
    EXPECT_EQ(platform::paths::writeError(altro), altro.errorString());
    // A file that says why it failed is told by its own text.
    QFile chiuso(cartella.filePath("chiuso.txt"));
    {
        platform::writeprobe::Watch w;
        w.shortAt(1);
        EXPECT_EQ(platform::writeprobe::write(chiuso, "abcd"), -1);
    }
    EXPECT_EQ(platform::paths::writeError(chiuso), chiuso.errorString());
    EXPECT_NE(chiuso.errorString(), "");
}

TEST(ScritturaIncompleta, IlFileScrittoPerInteroDiceDoveSiFerma)
{
    QTemporaryDir cartella;
    const QString file = cartella.filePath("intero.txt");
    ASSERT_TRUE(platform::paths::writeWholeFile(file, "prima", "prova"));
    QString errore;
    {
        platform::writeprobe::Watch w;
        w.shortAt(1);
        EXPECT_FALSE(platform::paths::writeWholeFile(file, "0123456789", "prova", &errore));
    }
    EXPECT_EQ(errore, "scrittura incompleta (5 byte su 10) nella cartella " + cartella.path());
    QFile letto(file);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    EXPECT_EQ(letto.readAll(), "prima");
}

} // namespace
