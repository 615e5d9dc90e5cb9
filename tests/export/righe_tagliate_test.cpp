// A write that a full disk cuts short is a failed write however little it had to write: a line of
// no counters part (its CR LF alone), the records an output takes over from the run's earlier file.
#include "export/output/File_Hst.h"
#include "export/output/Uscita_Unica.h"
#include "platform/Paths.h"
#include "platform/WriteProbe.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray contenuto(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}

// A line shorter than the services' part has an empty counters part: its line end alone, cut to
// half, is a part written short.
TEST(RigheTagliate, LaParteVuotaTroncataNonDivideIlFile)
{
    const struct {
        const char *nome;
        QByteArray riga;
        qint64 taglio; // the write of bytes cut short
    } casi[] = {
        {"riga corta, contatori", QByteArray(10, 'S') + "\r\n", 2},
        {"riga vuota, servizi", QByteArray("\r\n"), 1},
        {"riga vuota, contatori", QByteArray("\r\n"), 2},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir cartella;
        const QString ingresso = cartella.filePath("letture.hst");
        ASSERT_TRUE(platform::paths::writeWholeFile(ingresso, c.riga, "prova"));
        {
            platform::writeprobe::Watch w;
            w.shortAt(c.taglio);
            EXPECT_FALSE(esportazione::DividiFileHst(cartella.path(), "letture.hst"));
        }
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{"letture.hst"});
        EXPECT_EQ(contenuto(ingresso), c.riga);
    }
}

// The records of the run's earlier file copied short into the new output fail the copy.
TEST(RigheTagliate, LeRigheRiprese)
{
    QTemporaryDir cartella;
    const QString prima = cartella.filePath("uscita.txt");
    const QByteArray righe = "riga uno\r\nriga due\r\n";
    ASSERT_TRUE(platform::paths::writeWholeFile(prima, righe, "prova"));
    const esportazione::UscitaUnicaRun run;
    for (const qint64 taglio : {0, 1}) {
        SCOPED_TRACE(taglio);
        QByteArray uscita;
        QBuffer b(&uscita);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        platform::writeprobe::Watch w;
        w.shortAt(taglio);
        QString errore;
        if (taglio == 0) {
            EXPECT_TRUE(run.Riprendi(prima, &b, errore)) << errore.toStdString();
            EXPECT_EQ(uscita, righe);
        } else {
            EXPECT_FALSE(run.Riprendi(prima, &b, errore));
            EXPECT_TRUE(errore.contains("Impossibile riportare le righe")) << errore.toStdString();
        }
    }
}

} // namespace
