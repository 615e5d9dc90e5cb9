// A write cut short (fewer bytes written than asked, as a full disk leaves it) is a failed write:
// the writer says so and leaves no cut file where its reader finds it.
#include "fieldwork/frm_ReportEsitoPreavvisiAvvisi.h"
#include "platform/Paths.h"
#include "platform/WriteProbe.h"
#include "platform/gui/FlexGrid.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"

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

TEST(ScritturaCorta, LaSondaTagliaLaScritturaChiesta)
{
    const QByteArray dati("0123456789");
    struct Caso {
        qint64 taglia;         // shortAt
        QList<qint64> scritti; // what each of three writes tells
    };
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
    platform::writeprobe::Watch w;
    EXPECT_EQ(platform::writeprobe::write(b, dati), 10);
}

TEST(ScritturaCorta, IlFileScrittoInteroLasciaIlPrecedente)
{
    QTemporaryDir cartella;
    const QString nuovo = cartella.filePath("nuovo.txt");
    const QString esistente = cartella.filePath("esistente.txt");
    ASSERT_TRUE(platform::paths::writeWholeFile(esistente, "prima", "prova"));
    for (const QString &percorso : {nuovo, esistente}) {
        const QByteArray prima = contenuto(percorso);
        platform::writeprobe::Watch w;
        w.shortAt(1);
        QString errore;
        EXPECT_FALSE(platform::paths::writeWholeFile(percorso, "dopo, tutto intero", "prova", &errore));
        EXPECT_EQ(contenuto(percorso), prima) << percorso.toStdString();
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files).size(), 1) << "no temporary file left";
    }
}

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
    port.answerFile(report);
    w.EsportaGrigliaQuery(".csv");
    EXPECT_TRUE(contenuto(report).startsWith("riga 0")) << contenuto(report).toStdString();
    EXPECT_TRUE(port.saw("", "Processo concluso con successo."));
}

} // namespace
