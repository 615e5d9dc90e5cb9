// A scanned reply card moved into its backup folder: a move that cannot be made is followed by a
// copy, and only a copy that fails too is the run's failure.

#include "import/replycards/Cartoline_Scansioni.h"
#include "platform/WriteProbe.h"
#include "startup/main_prg_Corsa.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ScansioniCartoline, TheBackupMoveFallsBackToACopyWithoutMarkingTheRun)
{
    const struct {
        const char *nome;
        qint64 fallita; // the file write failed by the seam; 0: none
        bool spostata;
        bool segnata;
    } casi[] = {
        {"the move", 0, true, false},
        {"the move refused: the copy takes over", 1, true, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString scansione = dir.filePath("Comune 50% ; nord/0001F.tif");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(scansione).absolutePath()));
        ASSERT_TRUE(zt::writeFile(scansione, "II*immagine"));
        const QString backup = dir.filePath("backup/Settimana_12");
        main_prg::CorsaUnMessaggio corsa;
        {
            platform::writeprobe::Watch w;
            w.failAt(c.fallita);
            EXPECT_EQ(cartoline::SpostaInBackup(scansione, backup), c.spostata);
        }
        EXPECT_EQ(corsa.Fallita(), c.segnata) << corsa.Guasto().toStdString();
        EXPECT_NE(QFileInfo::exists(scansione), c.spostata);
        EXPECT_EQ(zt::readFile(backup + "/0001F.tif"), c.spostata ? QByteArray("II*immagine") : QByteArray());
    }
}
