// A load of SOMBREL_SPA's anomalous-consumption file whose read of the notices already held fails:
// the load stops there, before any line is inserted or the archive is made, and the file waits.

#include "fieldwork/notices/Avvisi_Consumi_File.h"
#include "shared/files/TestoAnsi.h"
#include "support/IstruzioneDopo.h"
#include "support/ProgramDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace avvisi_consumi;

namespace {

// Fixed, so that the archive name looked for at the end can be worked out.
const QDateTime Quando(QDate(2025, 3, 3), QTime(14, 5, 9));

// Writes the header and `righe` good lines. %1 puts the line's number in both the sequence and the
// M field, so 3 gives sequences 1, 2 and 3.
void scrivi(const QString &percorso, int righe)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(importazione::AdAnsi(Intestazione22) + "\r\n");
    for (int i = 1; i <= righe; ++i)
        f.write(importazione::AdAnsi(QString("SOMBREL_SPA;SEDE UNO;REPORT_0312.csv;40;%1;880001;58;M%1;ROSSI ANNA;"
                                             "VIA ROMA;3;;CENTRO;PAVIA;AN;1200;01/03/2025;900;01/12/2024;2;a@b.it;300")
                                         .arg(i)) +
                "\r\n");
}

class AvvisiConsumiLettura : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        c = CartelleAvvisi(cartella.path());
        ASSERT_TRUE(PreparaCartelle(c));
        exec(siteDb(), "delete from avvisi_consumi_anomali");
    }
    void TearDown() override
    {
        // Both are globals of the load, put back for the tests that follow. PrimaDelCommit also
        // refers to the test's local archivi, which is gone by now.
        RighePerInsert = 500;
        PrimaDelCommit = nullptr;
        zt::ProgramDbTest::TearDown();
    }
    QTemporaryDir cartella;
    Cartelle c;
};

TEST_F(AvvisiConsumiLettura, UnaLetturaFallitaDegliAvvisiGiaPresentiFermaIlCaricamento)
{
    // One line per insert: each block reads the notices held before its insert.
    RighePerInsert = 1;
    scrivi(c.arrivo + "REPORT_A.csv", 3);
    // A first load runs through to find k, the number of the read among the statements sent.
    const int k = zt::PosizioneDopo([this] { (void)CaricaFile(c, "REPORT_A.csv", Quando); }, {}, "select t.n from");
    ASSERT_GT(k, 0);
    // REPORT_B.csv carries the same three notices: with the first load's rows gone, the second
    // sends the same statements up to k.
    exec(siteDb(), "delete from avvisi_consumi_anomali");

    scrivi(c.arrivo + "REPORT_B.csv", 3);
    // Counts the calls of the hook, which comes after the archive is made, so 0 shows that the
    // load never got that far.
    int archivi = 0;
    PrimaDelCommit = [&archivi] { ++archivi; };
    namespace cucitura = zt::spazzata::cucitura;
    cucitura::Avvia(cucitura::Tipo::Istruzione, k);
    const EsitoCaricamento e = CaricaFile(c, "REPORT_B.csv", Quando);
    cucitura::Scatto scatto;
    const QList<cucitura::Istruzione> inviate = cucitura::Ferma(cucitura::Tipo::Istruzione, &scatto);
    // Makes sure the failure really came about, so that the result checked below is due to it.
    ASSERT_TRUE(scatto.avvenuto);

    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.stato, EsitoCaricamento::Stato::NonRegistrato);
    EXPECT_TRUE(e.testo.startsWith("Il caricamento non è stato registrato, nessuna riga è stata caricata"))
        << e.testo.toStdString();
    // Nothing after the failed read: no line inserted, no archive made.
    QStringList dopo;
    // k counts from 1 and the list from 0, so index k is the first statement after the failed one.
    for (qsizetype i = k; i < inviate.size(); ++i)
        dopo << inviate[i].testo.trimmed().left(40);
    EXPECT_TRUE(dopo.filter("insert", Qt::CaseInsensitive).isEmpty()) << dopo.join(" | ").toStdString();
    EXPECT_EQ(archivi, 0);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from avvisi_consumi_anomali"), "0");
    EXPECT_TRUE(QFileInfo::exists(c.arrivo + "REPORT_B.csv"));
    EXPECT_FALSE(QFileInfo::exists(c.archivio + NomeArchivio("REPORT_B.csv", Quando)));
}

} // namespace
