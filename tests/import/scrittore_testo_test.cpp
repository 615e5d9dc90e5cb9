// The pre-processors' text writer: a block of lines written short is a failed file at its closing,
// whatever its caller made of the line's own answer.

#include "import/prepare/Preelaborazione.h"
#include "platform/WriteProbe.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ScrittoreTesto, UnBloccoScrittoCortoFaFallireLaChiusura)
{
    QTemporaryDir dir;
    importazione::ScrittoreTesto s;
    ASSERT_TRUE(s.Apri(dir.filePath("uscita.txt")));
    platform::writeprobe::Watch w;
    w.shortAt(1);
    // More than one block: the first is written while the lines come.
    const QString riga(1000, 'x');
    int rifiutate = 0;
    for (int i = 0; i < 1100; ++i)
        rifiutate += s.Scrivi(riga) ? 0 : 1;
    EXPECT_GT(rifiutate, 0);
    EXPECT_FALSE(s.Chiudi());
}

TEST(ScrittoreTesto, UnFileIntero)
{
    QTemporaryDir dir;
    importazione::ScrittoreTesto s;
    ASSERT_TRUE(s.Apri(dir.filePath("uscita.txt")));
    for (int i = 0; i < 1100; ++i)
        ASSERT_TRUE(s.Scrivi(QString(1000, 'x')));
    EXPECT_TRUE(s.Chiudi());
    EXPECT_EQ(QFileInfo(dir.filePath("uscita.txt")).size(), 1100 * 1002);
}

} // namespace
