// The notices' file load of SOMBREL_SPA's window when a file loaded and archived cannot leave the
// incoming folder: its rows and its zip stand, the file waits, one warning closing the load says to
// take it out by hand, and a second load of it stores nothing and says so. The status line names the
// file being archived while its load is under way.

#include "fieldwork/AvvisiDiProva.h"
#include "fieldwork/frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL.h"
#include "fieldwork/notices/Avvisi_Consumi_File.h"
#include "platform/WriteProbe.h"
#include "shared/files/TestoAnsi.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/ScriptedPort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

using zt::RigaAvviso;

class AvvisiFileInArrivo : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), "delete from avvisi_consumi_anomali");
        dirPrima_ = main_prg::DirPrg;
        main_prg::DirPrg = cartella_.path() + "/";
    }
    void TearDown() override
    {
        avvisi_consumi::PrimaDelCommit = nullptr;
        main_prg::DirPrg = dirPrima_;
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    QString q(const QString &sql) { return scalar(siteDb(), sql); }
    QString arrivo() const { return cartella_.path() + "/AVVISI/"; }
    void scrivi(const QString &nome, const QStringList &righe)
    {
        QDir().mkpath(arrivo());
        QFile f(arrivo() + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString &r : QStringList{avvisi_consumi::Intestazione22} + righe)
            f.write(importazione::AdAnsi(r) + "\r\n");
    }
    int zip() const { return int(QDir(arrivo() + "BACKUP").entryList({"*_REPORT_A.zip"}, QDir::Files).size()); }
    QTemporaryDir cartella_;
    QString dirPrima_;
};

} // namespace

TEST_F(AvvisiFileInArrivo, UnFileCaricatoCheNonEsceDallaCartellaRestaCaricatoEDettoUnaVolta)
{
    struct Caso {
        const char *nome;
        QStringList righe;
        qint64 rimozione; // the removal's number among the load's file writes
        int messaggi;     // the boxes of the load, the warning last
    };
    const Caso casi[] = {
        {"two notices: the zip, then the removal", {RigaAvviso(1), RigaAvviso(2)}, 2, 1},
        {"a line set aside too: the zip, the rejects file, then the removal",
         {RigaAvviso(1), RigaAvviso(2), RigaAvviso(3, "0")},
         3,
         2},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        exec(siteDb(), "delete from avvisi_consumi_anomali");
        QDir(arrivo()).removeRecursively();
        scrivi("REPORT_A.csv", k.righe);
        port.clear();
        frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL w;
        ASSERT_EQ(w.lfileAvvisi->count(), 1);
        w.lfileAvvisi->item(0)->setCheckState(Qt::Checked);
        QStringList stati;
        avvisi_consumi::PrimaDelCommit = [&] { stati << w.lblstato->text(); };
        {
            platform::writeprobe::Watch sonda;
            sonda.failAt(k.rimozione);
            w.ccaricamentoUtentidaFile_Click();
            EXPECT_EQ(sonda.failed().writer, "removeFile");
            EXPECT_EQ(sonda.failed().path, arrivo() + "REPORT_A.csv");
        }
        avvisi_consumi::PrimaDelCommit = nullptr;
        EXPECT_EQ(stati, QStringList{"Elaborazione file: REPORT_A.csv..."}) << "shown before the file is archived";

        EXPECT_EQ(q("select group_concat(sequenza order by sequenza) from avvisi_consumi_anomali"), "1,2");
        EXPECT_EQ(zip(), 1);
        EXPECT_TRUE(QFileInfo::exists(arrivo() + "REPORT_A.csv"));
        EXPECT_EQ(w.lfileAvvisi->count(), 1);
        EXPECT_EQ(port.messages().size(), k.messaggi) << port.dump().toStdString();
        const ui::Request ultimo = port.messages().value(k.messaggi - 1);
        EXPECT_EQ(ultimo.type, "!") << port.dump().toStdString();
        EXPECT_TRUE(ultimo.text.startsWith("Il file REPORT_A.csv è stato caricato e archiviato in "))
            << ultimo.text.toStdString();
        EXPECT_TRUE(ultimo.text.contains("non si è potuto togliere dalla cartella " +
                                         QDir::toNativeSeparators(arrivo()) + ": toglierlo a mano"))
            << ultimo.text.toStdString();
        EXPECT_FALSE(port.dump().contains("non è stato caricato")) << port.dump().toStdString();
        EXPECT_FALSE(port.dump().contains("Attenzione! Un passo")) << port.dump().toStdString();

        // Loaded again, as the warning says it would be: nothing stored, every notice told as held.
        port.clear();
        w.lfileAvvisi->item(0)->setCheckState(Qt::Checked);
        w.ccaricamentoUtentidaFile_Click();
        EXPECT_EQ(q("select count(*) from avvisi_consumi_anomali"), "2");
        EXPECT_TRUE(port.saw("!", "Righe del file non caricate: 2")) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("!", "riga 2: l'avviso della lavorazione 40, sequenza 1, sede PAVIA è già caricato"));
        EXPECT_FALSE(QFileInfo::exists(arrivo() + "REPORT_A.csv"));
    }
}

// Recorded, a load whose copy of the earlier rejects cannot be removed warns to remove it by hand
// (the next load of the file would put it back over this load's rejects): the load stands, its file
// leaves the folder, and no box says it was not loaded.
TEST_F(AvvisiFileInArrivo, LaCopiaDegliScartatiDiPrimaRimastaEDetta)
{
    const QString scartati = arrivo() + "Scartati/SCARTATI_A.csv";
    QDir().mkpath(arrivo() + "Scartati");
    QFile prima(scartati);
    ASSERT_TRUE(prima.open(QIODevice::WriteOnly));
    prima.write("VECCHIO\r\n");
    prima.close();
    scrivi("REPORT_A.csv", {RigaAvviso(1), RigaAvviso(3, "0")});
    frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL w;
    ASSERT_EQ(w.lfileAvvisi->count(), 1);
    w.lfileAvvisi->item(0)->setCheckState(Qt::Checked);
    {
        platform::writeprobe::Watch sonda;
        sonda.failAt(4); // the zip, the earlier rejects aside, this load's, then the copy's removal
        w.ccaricamentoUtentidaFile_Click();
        EXPECT_EQ(sonda.failed().writer, "removeFile");
        EXPECT_EQ(sonda.failed().path, scartati + ".precedente");
    }
    EXPECT_EQ(q("select group_concat(sequenza) from avvisi_consumi_anomali"), "1");
    EXPECT_FALSE(QFileInfo::exists(arrivo() + "REPORT_A.csv"));
    EXPECT_EQ(zip(), 1);
    const ui::Request ultimo = port.messages().value(port.messages().size() - 1);
    EXPECT_EQ(ultimo.type, "!") << port.dump().toStdString();
    EXPECT_TRUE(ultimo.text.startsWith(
        "Il file REPORT_A.csv è stato caricato e archiviato e non va caricato di nuovo, ma la copia degli scartati "
        "di prima " +
        QDir::toNativeSeparators(scartati + ".precedente") +
        " non si è potuta togliere: toglierla a mano (a un nuovo caricamento del file prenderebbe il posto degli "
        "scartati di questo, " +
        QDir::toNativeSeparators(scartati) + ")"))
        << ultimo.text.toStdString();
    EXPECT_FALSE(port.dump().contains("non è stato caricato")) << port.dump().toStdString();
    EXPECT_FALSE(port.dump().contains("Attenzione! Un passo")) << port.dump().toStdString();
}
