// A job sheet that the client's workbook asks for and that cannot be made is told in the closing of
// the shipment, with the reading it was for.

#include "export/FixtureEsportazione.h"
#include "export/rules/Regole_Comuni.h"
#include "platform/Spreadsheet.h"

namespace {

// Runs a complete shipment in which the function that makes job sheets refuses them all, and
// checks that the closing message counts one warning and names the reading by its id, while the
// reading still ends as SPE. SetUp prepares contract 12 with its output layout and replaces the
// global StampaScheda; TearDown clears that global again, because it outlives the test and the
// stub would otherwise serve later ones. The workbook and the imported file must be in place
// before ESPORTA_LETTURE is called.
class AvvisiGriglia : public zt::EsportazioneDbTest {
protected:
    void SetUp() override
    {
        EsportazioneDbTest::SetUp();
        main_prg::DirIN = cartella.path() + "/IN/";
        Fuzioni::RecordAppalto &a = contratto(12, "OBLUNDA_SOSTITUZIONI_2022");
        a.file_tipo_out = 4;
        a.appalto_separatore_out = ";";
        a.appalto_righe_di_intestazione_out = 1;
        a.riempire_da_colonna_per_file_tipo_4 = 1;
        // The record's field 18 is the key the workbook holds in its column 25.
        QVector<zt::CampoOut> campi;
        // The loop counts from 1, so the nineteenth entry is field 18 counted from zero, and it
        // alone takes the matricola.
        for (int i = 1; i <= 19; ++i)
            campi.append({i, i == 19 ? "matricola" : "codice_utente", "", i, 0, 20, "OUT", "", ""});
        salvaTracciatoOut(12, campi);
        esportazione::regole::StampaScheda = [](const esportazione::regole::SchedaLavoro &,
                                                const esportazione::RecordLettura &) { return false; };
    }
    void TearDown() override
    {
        esportazione::regole::StampaScheda = nullptr;
        EsportazioneDbTest::TearDown();
    }
};

TEST_F(AvvisiGriglia, UnaSchedaNonProdottaEDettaNellaChiusura)
{
    const QString archivio = main_prg::DirIN + "OBLUNDA_SOSTITUZIONI_2022/ARCHIVIO_EXCEL/";
    ASSERT_TRUE(QDir().mkpath(archivio));
    platform::spreadsheet::SheetData s;
    QStringList intestazione, valori;
    for (int c = 0; c < 40; ++c) {
        intestazione << "C" + QString::number(c);
        // M-100 is also the matricola of the reading imported below; this shared value ties the
        // workbook row to the reading.
        valori << (c == 25 ? "M-100" : "");
    }
    s.rows = {intestazione, valori};
    QString errore;
    ASSERT_TRUE(platform::spreadsheet::writeXlsx(archivio + "F.xlsx", {s}, &errore)) << errore.toStdString();
    fileConLetture(12, "F.xlsx",
                   {"sequenza", "stato", "extra", "codice_utente", "matricola", "lettura", "data_lettura"},
                   {{"1", "LET", "X", "100", "M-100", "77", "01/03/2024"}});
    const QString id = scalar(siteDb(), "select id from letture");
    port.answerYes();
    esportazione::ESPORTA_LETTURE({riga(12, "F.xlsx")}, parametri(), {});
    EXPECT_TRUE(port.saw("", "Avvisi sulle singole letture (1, scritti anche nel log):\r\n- Scheda "
                             "sostituzioni_oblunda_2022 non prodotta per la lettura id=" +
                                 id))
        << port.dump().toStdString();
    EXPECT_EQ(stati(), QStringList{"SPE"});
}

} // namespace
