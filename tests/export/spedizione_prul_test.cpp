// A PRUL export on the BASE installation: the client's file and, beside it, the migration lines of
// the second file.

#include "export/FixtureEsportazione.h"
#include "support/TestDb.h"

namespace {

class SpedizionePrul : public zt::EsportazioneDbTest {
protected:
    void SetUp() override
    {
        EsportazioneDbTest::SetUp();
        contratto(12, "PRUL").file_tipo_out = 1;
        salvaTracciatoOut(12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""},
                               {2, "data_lettura", "", 7, 0, 8, "OUT", "YYYYMMDD", ""}});
        main_prg::Azienda = "BASE";
    }
    void letture(const QString &oraSeconda)
    {
        fileConLetture(
            12, "prul.txt",
            {"sequenza", "stato", "extra", "codice_utente", "data_lettura", "ora_lettura", "lettura",
             "lettura_precedente_ente", "terminale", "segn1", "Nota", "flag_foto_1", "latitudine", "longitudine",
             "periodicita"},
            {{"1", "LET", "X", "4567", "05/03/2024", "09:07:00", "1234", "1200", "7", "", "porta, rossa", "1", "45,1",
              "12,3", "M"},
             {"2", "LET", "X", "4568", "05/03/2024", oraSeconda, "", "1200", "12", "R", "", "0", "", "", "M"}});
    }
    esportazione::EsitoRun esporta()
    {
        port.answerYes();
        auto p = parametri();
        p.azienda = "BASE";
        return esportazione::ESPORTA_LETTURE({riga(12, "prul.txt")}, p, {});
    }
    QString cartellaPrul() { return main_prg::DirOUT + "PRUL/ACQUA/"; }
};

TEST_F(SpedizionePrul, SecondoFileAccantoAlPrimo)
{
    letture("10:15:00");
    const esportazione::EsitoRun e = esporta();
    ASSERT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    // The client's own file is split into its services and meters parts, as for every PRUL run.
    EXPECT_EQ(leggi(cartellaPrul() + "servps.hst"), QByteArray("00456720240305\r\n00456820240305\r\n"))
        << port.dump().toStdString();
    QFile atteso(zt::testDataPath("export/attesi/prul_tracciato_WEJ.OUT"));
    ASSERT_TRUE(atteso.open(QIODevice::ReadOnly));
    EXPECT_EQ(leggi(cartellaPrul() + "prul_tracciato_WEJ.OUT"), atteso.readAll());
    EXPECT_EQ(stati(), (QStringList{"SPE", "SPE"}));
}

TEST_F(SpedizionePrul, SenzaInstallazioneBaseNessunSecondoFile)
{
    main_prg::Azienda = "ALTRA";
    letture("10:15:00");
    port.answerYes();
    auto p = parametri();
    p.azienda = "ALTRA";
    const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "prul.txt")}, p, {});
    ASSERT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_TRUE(QFile::exists(cartellaPrul() + "servps.hst"));
    EXPECT_FALSE(QFile::exists(cartellaPrul() + "prul_tracciato_WEJ.OUT"));
}

// The split of the client's file fails after both files were put in place: no file stays under a
// deliverable's name, and the readings are let go at once, as by a run that stops (nothing is left
// for the next start to undo); once the split can write, they ship.
TEST_F(SpedizionePrul, DivisioneNonRiuscitaRitiraEntrambiIFile)
{
    letture("10:15:00");
    ASSERT_TRUE(QDir().mkpath(cartellaPrul() + "servps.hst")); // a folder where the split writes a file
    const esportazione::EsitoRun e = esporta();
    EXPECT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Interrotto)) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Spedizione conclusa con successo"));
    // The split puts the client's file back from its working copy, and the run withdraws both.
    EXPECT_EQ(QDir(cartellaPrul()).entryList(QDir::Files, QDir::Name),
              (QStringList{"ERRORE_IN_SPEDIZIONE_prul.txt", "ERRORE_IN_SPEDIZIONE_prul_tracciato_WEJ.OUT"}));
    EXPECT_EQ(stati(), (QStringList{"LET", "LET"}));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "0");
    EXPECT_TRUE(QDir(main_prg::DirIN + "QUERIES").entryList({"SPEDIZIONE_IN_CORSO_*"}, QDir::Files).isEmpty());

    ASSERT_TRUE(QDir(cartellaPrul() + "servps.hst").removeRecursively());
    port.clear();
    const esportazione::EsitoRun dopo = esporta();
    EXPECT_EQ(int(dopo.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_EQ(leggi(cartellaPrul() + "servps.hst"), QByteArray("00456720240305\r\n00456820240305\r\n"));
    EXPECT_EQ(stati(), (QStringList{"SPE", "SPE"}));
}

TEST(NomeSecondoFile, AccantoAlPrimoMaiAlSuoPosto)
{
    EXPECT_EQ(esportazione::NomeSecondoFilePrul("/out/prul.txt"), "/out/prul_tracciato_WEJ.OUT");
    EXPECT_EQ(esportazione::NomeSecondoFilePrul("/out/PRUL.TXT"), "/out/PRUL.TXT_tracciato_WEJ.OUT");
}

} // namespace
