// A web photo set in tranches as plain values: the tranche cut, the zip name of each pair's rule,
// the page address and link of each photo server, the page's report read line by line, and the
// call itself against a loopback stub (only a 2xx answer within the time limit is read).

#include "photos/photoset/FotoEnte_Tranche.h"
#include "photos/photoset/FotoEnte_TrancheWeb.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"

#include <gtest/gtest.h>

namespace {

using foto::VoceTranche;

TEST(TrancheWeb, TaglioDelleTranche)
{
    const struct {
        const char *chiave;
        qint64 letture;
        qint32 limite;
        qint64 tranches, ultimoInizio;
    } casi[] = {
        {"BASE|SOMBREL", 2500, 2500, 1, 0},
        {"BASE|SOMBREL", 2501, 2500, 2, 2500},
        {"GPS|YOZ", 1200, 500, 3, 1000},
        {"BASE|YOZ", 1200, 2500, 1, 0},
        {"DORVASCO_TEST|KINU", 100001, 100000, 2, 100000},
        {"XZ|JOV", 1, 100000, 1, 0},
        // Beyond the 16 bits a tranche count once had.
        {"GPS|YOZ", 50000000, 500, 100000, 49999500},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.chiave + std::string(" ") + std::to_string(c.letture));
        EXPECT_EQ(foto::LimiteTranche(c.chiave), c.limite);
        const qint64 n = foto::NumeroTranche(c.letture, c.limite);
        EXPECT_EQ(n, c.tranches);
        EXPECT_EQ(foto::InizioTranche(n, c.limite), c.ultimoInizio);
    }
    EXPECT_EQ(foto::InizioTranche(1, 500), 0);
}

TEST(TrancheWeb, NomiDegliZipPerRegola)
{
    const foto::DatiNomeZip d{"LETTURE.csv", "4", "57", "Giro 1 / Zona A.",
                              QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9))};
    const struct {
        const char *chiave;
        qint64 tranche, tranches;
        const char *nome; // nullptr: the pair has no rule
    } casi[] = {
        {"GPS|NORB2017", 2, 3, "20240303_140509_LETTURE_FOTO_TRANCHE_2.zip"},
        {"NORB_PROD|NORB2017", 1, 1, "20240303_140509_LETTURE_FOTO_TRANCHE_COMPLETA.zip"},
        {"GALZO|PALBRUZIO", 1, 1, "20240303_140509_LETTURE.csv_FOTO_TRANCHE_COMPLETA.zip"},
        {"XZ|JOV", 1, 1, ""},
        {"BASE|KYV", 3, 3, "57_4_20240303_140509_FOTO_TRANCHE_3.zip"},
        {"BASE|YOZ", 1, 1, "YOZ_Lav_000057_4_20240303_140509_FOTO_TRANCHE_COMPLETA.zip"},
        {"GPS|OBLUNDA", 1, 2, "OBLUNDA_Lav_000057_4_20240303_140509_FOTO_TRANCHE_1.zip"},
        {"BASE|PULTENA", 1, 1, "PULTENA_Lav_000057_4_20240303_140509_FOTO_TRANCHE_COMPLETA.zip"},
        {"BASE|VEJ", 1, 1, "Giro_1_Zona_A_4_20240303_140509_FOTO_TRANCHE_COMPLETA.zip"},
        {"BASE|MULSTRANE", 1, 1, "LETTURE_4.zip"},
        {"PLOMBASTREVI|BOVINTA ENERGIA DISTRIBUZIONE", 2, 2, "LETTURE_4_FOTO_TRANCHE_2.zip"},
        {"DORVASCO|COMUNE DI TRAVOLMASI", 1, 1, "20240303_140509_LETTURE_FOTO_TRANCHE_COMPLETA.zip"},
        {"DORVASCO_TEST|KINU", 1, 1, nullptr},
        {"BASE|CONFIGURATO", 1, 1, nullptr},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.chiave);
        const std::optional<QString> n = foto::NomeZipTranche(c.chiave, d, c.tranche, c.tranches);
        ASSERT_EQ(bool(n), c.nome != nullptr);
        if (n) {
            EXPECT_EQ(*n, c.nome);
        }
    }
    // The spreadsheet's name loses its extension, blanks become "_", in every part.
    foto::DatiNomeZip e = d;
    e.nome_file = "ELENCO MARZO.xlsXLS";
    e.numero_invio = "4 B";
    EXPECT_EQ(foto::NomeZipTranche("GALZO|PALBRUZIO", e, 1, 1),
              "20240303_140509_ELENCO_MARZO_FOTO_TRANCHE_COMPLETA.zip");
    EXPECT_EQ(foto::NomeZipTranche("BASE|FRASPEL", e, 1, 1), "ELENCO_MARZO.xlsXLS_4_B.zip");
}

class PagineTranche : public zt::ProgramDbTest {
protected:
    void TearDown() override
    {
        for (int i = 1; i <= 6; ++i)
            main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI",
                                        "genera_foto_server_" + QString::number(i), "");
        zt::ProgramDbTest::TearDown();
    }
    static foto::DatiTranche dati(qint64 tranches, qint64 inizio = 0)
    {
        return {"3", "57", "4", "71", tranches, 500, inizio, "Z.zip"};
    }
};

TEST_F(PagineTranche, IndirizziELinkPerServer)
{
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_server_2", "http://h2.it/norb");
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_server_6", "http://h6.it");
    const QString una = "?sede_id=3&progressivo=57&numero_invio=4&offset=0&indice_file=71&nomefilezip=Z.zip&"
                        "browser_mode=false";
    const QString piu = "?sede_id=3&progressivo=57&numero_invio=4&limit=500&offset=1000&indice_file=71&"
                        "nomefilezip=Z.zip&browser_mode=false";
    const struct {
        const char *chiave, *azienda, *ente, *host;
        qint64 tranches;
        QString indirizzo, link, percorso;
    } casi[] = {
        {"NORB_GOOGLE|NORB2017", "NORB_GOOGLE", "NORB2017", "http://f.it", 1, "http://h2.it/norb/photos_all.php" + una,
         "http://h2.it/norb/archivi/Z.zip", "http://h2.it/norb/archivi/"},
        {"NORB_GOOGLE|NORB2017", "NORB_GOOGLE", "NORB2017", "http://f.it", 3,
         "http://h2.it/norb/ZUX_4/api/zip/photos.php" + piu, "http://h2.it/norb/ZUX_4/api/zip/archivi/Z.zip",
         "http://h2.it/norb/ZUX_4/api/zip/archivi/"},
        {"NORB_GOOGLE|ALTRO", "NORB_GOOGLE", "ALTRO", "http://f.it", 1, "http://f.it/ZUX_4/api/zip/photos.php" + una,
         "http://f.it/ZUX_4/api/zip/archivi/Z.zip", "http://f.it/ZUX_4/api/zip/archivi/"},
        {"BASE|SOMBREL", "BASE", "SOMBREL", "http://f.it", 1, "http://h6.it/ZUX_4/api/zip/photos.php" + una,
         "http://h6.it/ZUX_4/api/zip/archivi/Z.zip", "http://h6.it/ZUX_4/api/zip/archivi/"},
        {"TELBU|TELBU", "TELBU", "TELBU", "ftp.t.it", 1, "www.t.it/ZUX_4/api/zip/photos.php" + una,
         "www.t.it/ZUX_4/api/zip/archivi/Z.zip", "www.t.it/ZUX_4/api/zip/archivi/"},
        {"TELBU|TELBU", "TELBU", "TELBU", " http://ftp.t.it/ ", 3, "http://www.t.it/ZUX_4/api/zip/photos.php" + piu,
         "http://www.t.it/ZUX_4/api/zip/archivi/Z.zip", "http://www.t.it/ZUX_4/api/zip/archivi/"},
        {"BOFU|NORB2017", "BOFU", "NORB2017", "b.it", 1, "http://b.it/zux_4_bofu/api/zip/photos_all.php" + una,
         "http://b.it/zux_4_bofu/api/zip/archivi/Z.zip", "http://b.it/zux_4_bofu/api/zip/archivi/"},
        {"GREMO2020|GRAN_BROLT_ACQUA_2020", "GREMO2020", "GRAN_BROLT_ACQUA_2020", "http://f.it", 3,
         "http://f.it/zux_4_trumela/api/zip/photos.php" + piu, "http://f.it/zux_4_trumela/api/zip/archivi/Z.zip",
         "http://f.it/zux_4_trumela/api/zip/archivi/"},
        {"XZ|JOV", "XZ", "JOV", "http://ftp.x.it", 1, "http://ftp.x.it/ZUX_4/api/zip/photos_jov.php" + una, "",
         "http://ftp.x.it/ZUX_4/api/zip/archivi/"},
        {"GALZO|PALBRUZIO", "GALZO", "Pal Bruzio", "http://g.it", 1, "http://g.it/zux_4_galzo/api/zip/photos.php" + una,
         "http://g.it/zux_4_galzo/api/zip/archivi_pal bruzio/Z.zip", "http://g.it/zux_4_galzo/api/zip/archivi/"},
        {"GORVIL|FRUM", "GORVIL", "FRUM", "http://f.it", 1, "http://f.it/zux_4_gorvil/api/zip/photos.php" + una,
         "http://f.it/zux_4_gorvil/api/zip/archivi/Z.zip", "http://f.it/zux_4_gorvil/api/zip/archivi/"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.chiave + std::string(" ") + std::to_string(c.tranches));
        const QString base = foto::BaseServerTranche(c.chiave, c.azienda, c.host);
        const foto::PaginaTranche p =
            foto::ComponiPaginaTranche(c.chiave, c.azienda, c.ente, base, dati(c.tranches, 1000));
        EXPECT_EQ(p.indirizzo, c.indirizzo);
        EXPECT_EQ(p.link, c.link);
        EXPECT_EQ(p.percorsoWeb, c.percorso);
    }
    // A server not set up yet is the back end of ftp_host.
    EXPECT_EQ(foto::BaseServerTranche("NORB_PROD|NORB2017", "NORB_PROD", " http://f.it "), "http://f.it");
    // Values are encoded and never rewritten: "ZUX_4", "ftp." and "&" in a value stay what they are.
    foto::DatiTranche v = dati(1);
    v.numero_invio = "4&x=1";
    v.zip = "ZUX_4 ftp.photos.php#.zip";
    EXPECT_EQ(foto::ComponiPaginaTranche("BOFU|NORB2017", "BOFU", "NORB2017", "b.it", v).indirizzo,
              "http://b.it/zux_4_bofu/api/zip/photos_all.php?sede_id=3&progressivo=57&numero_invio=4%26x%"
              "3D1&offset=0&indice_file=71&nomefilezip=ZUX_4%20ftp.photos.php%23.zip&browser_mode=false");
}

TEST(TrancheWeb, RispostaLettaRigaPerRiga)
{
    using T = VoceTranche::Tipo;
    const struct {
        const char *nome;
        QString corpo;
        QList<VoceTranche> voci;
    } casi[] = {
        {"una foto e il conteggio",
         "Foto trovata=/srv/foto/000007_000001_1.jpg<BR>Foto ente=ENTE_1.jpg<BR>Impossibile aggiungere foto x.jpg<BR>"
         "File zip creato con successo.: 120<BR>",
         {{T::Elaborata, "000007_000001_1.jpg\tENTE_1.jpg"},
          {T::Errore, "Impossibile aggiungere foto x.jpg"},
          {T::Conteggio, {}, 120}}},
        {"a capo in ogni grafia",
         "Foto trovata=a.jpg<br />Foto ente=A.jpg<br/>Processo di rinomina completato.: 3<br>",
         {{T::Elaborata, "a.jpg\tA.jpg"}, {T::Conteggio, {}, 3}}},
        {"l'ultima riga senza a capo non si legge", "Foto trovata=a.jpg<BR>Foto ente=A.jpg", {}},
        {"ente prima della foto si perde",
         "Foto ente=A.jpg<BR>Foto trovata=a.jpg<BR>Foto trovata=b.jpg<BR>Foto ente=B.jpg<BR>",
         {{T::Elaborata, "b.jpg\tB.jpg"}}},
        {"conteggio non numerico o negativo",
         "File zip creato con successo.: molte<BR>File zip creato con successo.: -4<BR>File zip creato con "
         "successo.<BR>",
         {{T::Conteggio, {}, -1}, {T::Conteggio, {}, -1}, {T::Conteggio, {}, -1}}},
        {"le barre del nome del cliente si voltano",
         "Foto trovata=a.jpg<BR>Foto ente=2024/A.jpg<BR>",
         {{T::Elaborata, "a.jpg\t2024\\A.jpg"}}},
        {"vuota", "  ", {}},
        {"senza a capo", "errore del server", {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QList<VoceTranche> voci = foto::LeggiRispostaTranche(c.corpo);
        ASSERT_EQ(voci.size(), c.voci.size());
        for (qsizetype i = 0; i < voci.size(); ++i) {
            EXPECT_EQ(voci[i].tipo, c.voci[i].tipo);
            EXPECT_EQ(voci[i].testo, c.voci[i].testo);
            EXPECT_EQ(voci[i].foto, c.voci[i].foto);
        }
    }
}

TEST(TrancheWeb, SoloUnaRisposta2xxNelTempo)
{
    zt::LocalServer s(zt::testDataPath("photos/tranche_stub.py"));
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    const platform::HttpResult ok = foto::ChiamaPaginaTranche(s.url("/ok/ZUX_4/api/zip/photos.php?offset=10"), 10000);
    ASSERT_TRUE(ok.ok);
    EXPECT_EQ(foto::LeggiRispostaTranche(ok.innerBodyText()).size(), 4);
    EXPECT_FALSE(foto::ChiamaPaginaTranche(s.url("/status/ZUX_4/api/zip/photos.php"), 10000).ok);
    EXPECT_FALSE(foto::ChiamaPaginaTranche(s.url("/lento/ZUX_4/api/zip/photos.php"), 1000).ok);
    EXPECT_FALSE(foto::ChiamaPaginaTranche(QString("http://127.0.0.1:%1/").arg(zt::unusedPort()), 10000).ok);
}

} // namespace
