// A write cut short (fewer bytes written than asked, as a full disk leaves it) is a failed write:
// the writer says so and leaves no cut file where its reader finds it.
#include "export/output/File_Hst.h"
#include "export/xml/Dom_Percorsi.h"
#include "fieldwork/frm_ReportEsitoPreavvisiAvvisi.h"
#include "platform/Paths.h"
#include "platform/WriteProbe.h"
#include "platform/gui/FlexGrid.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"
#include "tools/surveys/Censimenti_File.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include <gtest/gtest.h>

namespace {

// The "<assente>" marker stands for a file that cannot be opened, so a missing file never compares
// equal to an empty one. Tests can then take the content before and after a failed write and
// compare the two even when the file did not exist.
QByteArray contenuto(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}

TEST(ScritturaCorta, LaSondaTagliaLaScritturaChiesta)
{
    const QByteArray dati("0123456789");
    struct Caso {
        qint64 taglia;         // shortAt
        QList<qint64> scritti; // what each of three writes tells
    };
    // shortAt counts writes from 1, and 0 cuts none. The cut write delivers half of what was asked
    // and the later ones are whole again: with shortAt(3) the three writes tell 10, 10 and 5, so
    // the buffer ends at 30 - 5 = 25 bytes.
    for (const Caso &c : {Caso{0, {10, 10, 10}}, Caso{1, {5, 10, 10}}, Caso{3, {10, 10, 5}}}) {
        platform::writeprobe::Watch w;
        w.shortAt(c.taglia);
        QList<qint64> scritti;
        QByteArray uscita;
        QBuffer b(&uscita);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        for (int i = 0; i < 3; ++i)
            scritti << platform::writeprobe::write(b, dati);
        EXPECT_EQ(scritti, c.scritti) << "shortAt " << c.taglia;
        EXPECT_EQ(uscita.size(), 30 - (c.taglia ? 5 : 0));
    }
    // Without a watch nothing is cut, and a watch gone takes its cut with it.
    {
        platform::writeprobe::Watch w;
        w.shortAt(5);
    }
    QByteArray uscita;
    QBuffer b(&uscita);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    EXPECT_EQ(platform::writeprobe::write(b, dati), 10);
    // A watch on which shortAt was not called lets all ten bytes through as well.
    platform::writeprobe::Watch w;
    EXPECT_EQ(platform::writeprobe::write(b, dati), 10);
}

TEST(ScritturaCorta, IlFileScrittoInteroLasciaIlPrecedente)
{
    QTemporaryDir cartella;
    const QString nuovo = cartella.filePath("nuovo.txt");
    const QString esistente = cartella.filePath("esistente.txt");
    // Written before any watch exists, so this write does not use up the cut meant for the one
    // under test.
    ASSERT_TRUE(platform::paths::writeWholeFile(esistente, "prima", "prova"));
    for (const QString &percorso : {nuovo, esistente}) {
        const QByteArray prima = contenuto(percorso);
        platform::writeprobe::Watch w;
        w.shortAt(1);
        QString errore;
        EXPECT_FALSE(platform::paths::writeWholeFile(percorso, "dopo, tutto intero", "prova", &errore));
        EXPECT_EQ(contenuto(percorso), prima) << percorso.toStdString();
        // The one file is esistente.txt in both rounds: nuovo.txt is never put in place, so a
        // second entry would be a leftover of the failed write.
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files).size(), 1) << "no temporary file left";
    }
}

// Writers that put a file in place only whole: cut short, each fails and leaves no file.
TEST(ScritturaCorta, GliScrittoriDiFileRifiutanoLaScritturaCorta)
{
    QDomDocument doc;
    doc.appendChild(doc.createElement("percorsi"));
    // The lambdas bring writers with different parameters to one signature, a path in and success
    // out. The document is captured by reference, so it has to outlive the table.
    const struct {
        const char *nome;
        std::function<bool(const QString &)> scrivi;
    } scrittori[] = {
        {"censimenti",
         [](const QString &p) {
             QString errore;
             return censimenti_prese::ScriviCsv(p, {"a;b", "c;d"}, errore);
         }},
        {"documento xml",
         [&doc](const QString &p) {
             QString errore;
             return esportazione::dom::Salva(doc, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", p, &errore);
         }},
    };
    for (const auto &s : scrittori) {
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath("uscita.txt");
        {
            // The watch ends with this block, before the second call to the same writer on the
            // same path. That call has to succeed, which ties the first failure to the cut and not
            // to the path or the data.
            platform::writeprobe::Watch w;
            w.shortAt(1);
            EXPECT_FALSE(s.scrivi(percorso)) << s.nome;
        }
        EXPECT_TRUE(QDir(cartella.path()).entryList(QDir::Files).isEmpty()) << s.nome;
        EXPECT_TRUE(s.scrivi(percorso)) << s.nome;
        EXPECT_GT(QFileInfo(percorso).size(), 0) << s.nome;
    }
}

// The split of a file into its two parts: either line's part written short leaves the input and
// neither part.
TEST(ScritturaCorta, LaDivisioneTroncataLasciaIlFileIntero)
{
    // A line is 324 + 104 characters plus the line end, 430 bytes. Two lines with two parts each
    // make four writes, so the cuts 1 to 4 reach each of them once.
    const QByteArray riga = QByteArray(324, 'S') + QByteArray(104, 'C') + "\r\n";
    for (qint64 taglio : {1, 2, 3, 4}) {
        QTemporaryDir cartella;
        const QString ingresso = cartella.filePath("letture.hst");
        ASSERT_TRUE(platform::paths::writeWholeFile(ingresso, riga + riga, "prova"));
        {
            platform::writeprobe::Watch w;
            w.shortAt(taglio);
            EXPECT_FALSE(esportazione::DividiFileHst(cartella.path(), "letture.hst")) << "taglio " << taglio;
        }
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{"letture.hst"}) << "taglio " << taglio;
        EXPECT_EQ(contenuto(ingresso), riga + riga);
    }
    QTemporaryDir cartella;
    // Without a watch the same division succeeds, and the first part holds the 324 characters
    // closed by their own line end, 326 bytes.
    ASSERT_TRUE(platform::paths::writeWholeFile(cartella.filePath("letture.hst"), riga, "prova"));
    EXPECT_TRUE(esportazione::DividiFileHst(cartella.path(), "letture.hst"));
    EXPECT_EQ(contenuto(cartella.filePath("SERVPS.HST")), QByteArray(324, 'S') + "\r\n");
}

// Azienda is a global that outlives the test, so it is set after the base set-up and cleared again
// before the base tear-down. A dialog left open is looked for while the base fixture is still up.
class ScritturaCortaReport : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        main_prg::Azienda = "ALTRA";
    }
    void TearDown() override
    {
        main_prg::Azienda.clear();
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
};

TEST_F(ScritturaCortaReport, IlReportTroncatoNonVieneSalvato)
{
    frm_ReportEsitoPreavvisiAvvisi w;
    w.griglia_esiti->setRows(3);
    for (int r = 0; r < 3; ++r)
        w.griglia_esiti->setTextMatrix(r, 0, "riga " + QString::number(r));
    QTemporaryDir cartella;
    const QString report = cartella.filePath("report.csv");
    {
        // The probe is set after the form and its grid are filled and ends with the block, so only
        // the first export can be cut.
        platform::writeprobe::Watch probe;
        probe.shortAt(1);
        port.answerFile(report);
        w.EsportaGrigliaQuery(".csv");
    }
    EXPECT_TRUE(QDir(cartella.path()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(port.saw("", "Processo concluso con successo.")) << port.dump().toStdString();
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
    // The same export, not cut, is put in place whole.
    port.clear();
    // The path is queued again because each export asks for its file.
    port.answerFile(report);
    w.EsportaGrigliaQuery(".csv");
    // Row 0 of the grid opens the file, with nothing written ahead of it.
    EXPECT_TRUE(contenuto(report).startsWith("riga 0")) << contenuto(report).toStdString();
    EXPECT_TRUE(port.saw("", "Processo concluso con successo."));
}

} // namespace
