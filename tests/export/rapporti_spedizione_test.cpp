// The side reports of a shipment are the shipment's: made before its readings are committed as
// shipped, in its own folder, they reach the client's folder with the result files; when one cannot
// be written the shipment is withdrawn whole, its readings left to ship and the closing naming what
// went with it.

#include "export/FixtureEsportazione.h"
#include "platform/WriteProbe.h"
#include "support/TestFiles.h"

#include <QDirIterator>

namespace {

using esportazione::EsitoRun;

class RapportiSpedizione : public zt::EsportazioneDbTest {
protected:
    void SetUp() override
    {
        EsportazioneDbTest::SetUp();
        QString errore;
        ASSERT_TRUE(zt::LeggiCaso(zt::testDataPath("spazzata/casi/servizi_contatori_rapporti"), caso, errore))
            << errore.toStdString();
        contratto(12, caso.valore("ente_nome"));
        zt::ContrattoDelCaso(caso, 12);
        errore = zt::SalvaCaso(mainDb(), siteDb(), caso, 12);
        ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
        ferma = zt::FermaRegolaDelCaso(caso);
    }

    EsitoRun esporta()
    {
        port.answerYes();
        return esportazione::ESPORTA_LETTURE({riga(12, caso.valore("file"))}, parametri(), {});
    }

    // Every file under the export folder, relative to it.
    QStringList fileInUscita() const
    {
        QStringList out;
        QDirIterator it(main_prg::DirOUT, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(main_prg::DirOUT).relativeFilePath(it.next());
        out.sort();
        return out;
    }

    zt::CasoEsportazione caso;
    std::shared_ptr<void> ferma;
};

// The clean run: the two history files and the four workbooks beside them, nothing else left.
TEST_F(RapportiSpedizione, IReportArrivanoConIFileDellaSpedizione)
{
    const EsitoRun e = esporta();
    ASSERT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    const QStringList file = fileInUscita();
    for (const char *atteso : {"JOV/ACQUA/servps.hst", "JOV/ACQUA/contps.hst"})
        EXPECT_TRUE(file.contains(QLatin1String(atteso))) << file.join('\n').toStdString();
    for (const char *report : {"REPORT_COORDINATE_GPS_", "REPORT_MODIFICHE_VIA_UBICAZIONE FORNITURA_E_CIVICO_",
                               "REPORT_MODIFICA_MATRICOLA_CONTATORE_E_CIFRE_", "REPORT_GENERALE_"}) {
        const QStringList trovati = file.filter("JOV/ACQUA/" + QLatin1String(report));
        EXPECT_EQ(trovati.size(), 1) << report << "\n" << file.join('\n').toStdString();
    }
    EXPECT_TRUE(file.filter(".partial").isEmpty()) << file.join('\n').toStdString();
    EXPECT_EQ(righeQuery("select stato from letture"), (QStringList{"SPE", "SPE", "SPE"}));
    EXPECT_FALSE(port.saw("#", "")) << port.dump().toStdString();
}

// Each workbook's write and each workbook's move into the client's folder failed in turn, as a full
// disk fails them: the readings go back to LET with no shipment number, nothing is carried over, the
// client's folder holds no file of the shipment but under the name that says it was withdrawn, and
// the closing says so.
TEST_F(RapportiSpedizione, UnReportNonScrittoRitiraLaSpedizione)
{
    // The clean run names the workbooks' writes.
    QList<qint64> scritture;
    {
        const platform::writeprobe::Watch w;
        ASSERT_EQ(int(esporta().stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        for (const platform::writeprobe::Write &s : w.writes())
            if (s.path.endsWith(u".xls"))
                scritture << s.number;
    }
    ASSERT_EQ(scritture.size(), 8); // each workbook written, then put in place
    for (const qint64 k : scritture) {
        SCOPED_TRACE(k);
        SetUp();
        ASSERT_TRUE(QDir(main_prg::DirOUT).removeRecursively());
        port.clear();
        platform::writeprobe::Watch w;
        w.failAt(k);
        const EsitoRun e = esporta();
        ASSERT_TRUE(w.failed().path.endsWith(u".xls")) << w.failed().path.toStdString();
        EXPECT_NE(int(e.stato), int(EsitoRun::Stato::Concluso));
        EXPECT_EQ(righeQuery("select concat(stato, '/', ifnull(numero_invio, 0)) from letture"),
                  (QStringList{"LET/0", "LET/0", "LET/0"}));
        EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati"), "0");
        EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_invio from caricofile where caricofile_id=7"), "0");
        for (const QString &f : fileInUscita())
            EXPECT_TRUE(QFileInfo(f).fileName().startsWith(u"ERRORE_IN_SPEDIZIONE_")) << f.toStdString();
        const bool pubblicati = !fileInUscita().isEmpty();
        EXPECT_TRUE(port.saw("#", pubblicati ? "e NON vanno inviati all'ente" : "restano da spedire"))
            << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", "non sono stati consegnati: sono stati tolti con la spedizione") ||
                    k == scritture.first())
            << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("!", "Spedizione conclusa")) << port.dump().toStdString();
    }
}

} // namespace
