// The readings whose flagged photos the store lacks: marked '5' from the photo table in one statement,
// or from the lists a loopback back-end page gives one reading at a time (a page that does not answer
// leaves its reading unmarked and counted apart).

#include "support/ConnessioniLette.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"

#include "platform/Http.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "tools/photos_check/Contatori_Senza_Foto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace senza_foto;

TEST(ContatoriSenzaFoto, TheListedPhotoNumbers)
{
    const std::tuple<QString, QList<int>> casi[] = {
        {"000058_000004_1_a.jpg|000058_000004_3_b.jpg", {1, 3}},
        {" 000058_000004_2_a.jpg | ", {2}},
        {"", {}},
        {"|", {}},
        {"garbage|000058_000004_|000058_000004_x_a.jpg|000058_000004_-1_a.jpg", {}},
        {"000058_000099_2_a.jpg|000059_000004_2_a.jpg", {}}, // another reading's or work order's
        {"000058_000004_255_a.jpg|000058_000004_256_a.jpg|000058_000004_0_a.jpg", {255, 0}},
        {"000058_000004_2", {2}},
        {"<html><body>Errore</body></html>", {}},
    };
    for (const auto &[risposta, attesi] : casi)
        EXPECT_EQ(NumeriFotoElencati(risposta, "000058_000004_"), attesi) << risposta.toStdString();
    EXPECT_TRUE(NumeriFotoElencati("000058_000004_1_a.jpg", "").isEmpty());
    EXPECT_EQ(IndirizzoElenco("http://h/p/", "foto/a b/lav_000058/", "000058_000004_"),
              "http://h/p/get_foto_ftp_from_path_and_pattern.php?percorso=foto%2Fa%20b%2Flav_000058%2F&pattern="
              "000058_000004_");
}

class SenzaFotoDb : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        Registra();
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from foto");
        main_prg::IdLavorazioneCorrente = "3";
        main_prg::LavorazioneCorrente = "58";
    }
    void TearDown() override
    {
        main_prg::IdLavorazioneCorrente.clear();
        main_prg::LavorazioneCorrente.clear();
        main_prg::ftp_dir.clear();
        main_prg::Azienda.clear();
        main_prg::Sede_id.clear();
        Fuzioni::TabellaSedi[1] = {};
        foto::TempoMassimoMs = 15000;
        zt::ProgramDbTest::TearDown();
    }
    // Readings of work order 3 (number 58) as "sequence:flags:mark", flags as three digits.
    void letture(const QStringList &righe, int lavorazione = 3)
    {
        for (const QString &r : righe) {
            const QStringList p = r.split(':');
            exec(siteDb(), QString("insert into letture (lavorazione_id, progressivo, sequenza, flag_foto_1, "
                                   "flag_foto_2, flag_foto_3, flag_controllata) values (%1, %2, %3, %4, %5, %6, '%7')")
                               .arg(lavorazione)
                               .arg(lavorazione == 3 ? 58 : 59)
                               .arg(p[0], p[1].mid(0, 1), p[1].mid(1, 1), p[1].mid(2, 1), p[2]));
        }
    }
    QStringList marcate()
    {
        QStringList out;
        QSqlQuery q(siteDb());
        q.exec("select progressivo, sequenza from letture where flag_controllata = '5' order by progressivo, sequenza");
        while (q.next())
            out << q.value(0).toString() + "/" + q.value(1).toString();
        return out;
    }
};

// Stored photos by sequence and number: a reading keeps its mark when all its flagged photos are
// there; photos 4 to 6, other readings' and other work orders' photos change nothing.
TEST_F(SenzaFotoDb, ThePhotoTable)
{
    letture({"1:111:X", "2:010:X", "3:111:X", "4:001:", "5:000:", "10:100:S", "12:100:"});
    letture({"1:100:"}, 9);
    const char *foto[] = {"3,1,1", "3,1,2", "3,1,3", "3,2,2", "3,2,2",  "3,3,2", "3,3,3",
                          "3,4,4", "3,4,5", "3,4,6", "3,5,1", "9,10,1", "3,12,1"};
    for (const char *f : foto)
        exec(siteDb(), QString("insert into foto (lavorazione_id, sequenza, id_foto) values (%1)").arg(f));
    const EsitoSenzaFoto e = SuTabella("3");
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(e.contatori, 3);
    EXPECT_EQ(marcate(), (QStringList{"58/3", "58/4", "58/10"}));
    EXPECT_EQ(TestoConclusione(e), "Processo concluso. Sono stati trovati 3 contatori senza foto");

    // Nothing flagged: 0, nothing written.
    exec(siteDb(), "update letture set flag_controllata = ''");
    const EsitoSenzaFoto vuoto = SuTabella("77");
    EXPECT_TRUE(vuoto.ok);
    EXPECT_EQ(vuoto.contatori, 0);
    EXPECT_TRUE(marcate().isEmpty());
}

// One page per flagged reading, with the reading's folder and name prefix encoded; the number told
// counts missing photos, a reading is marked once; a page that fails or is too slow marks nothing.
TEST_F(SenzaFotoDb, TheFtpStoreListedByThePage)
{
    zt::LocalServer web(
        zt::testDataPath("tools/strumenti_web_stub.py"),
        {"elenco/000058_000001_=200:000058_000001_1_a.jpg|000058_000001_2_a.jpg|000058_000001_3_a.jpg",
         "elenco/000058_000002_=200:000058_000002_2_a.jpg", "elenco/000058_000003_=500:000058_000003_1_a.jpg",
         "elenco/000058_000004_=200:garbage|000058_000004_|000058_000099_2_a.jpg|000058_000004_2_b.jpg|",
         "elenco/000058_000006_=200:000058_000006_300_a.jpg", "elenco/000058_000007_=200:lento"});
    ASSERT_TRUE(web.ok()) << web.error().toStdString();
    main_prg::ftp_dir = web.url("/pagine/");
    main_prg::Azienda = "VUX";
    main_prg::Sede_id = "1";
    Fuzioni::TabellaSedi[1].sede_nome = "Sede Uno";
    foto::TempoMassimoMs = 1500;
    letture({"1:111:X", "2:101:X", "3:100:X", "4:010:X", "5:100:", "6:001:", "7:100:", "8:000:"});
    letture({"5:100:"}, 9);

    MySql::prova::Osservatore o;
    const EsitoSenzaFoto e = SuFtp("3", "58", main_prg::ftp_dir);
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    // The flagged readings read in one pass on the connection of its own, before the first page.
    EXPECT_EQ(zt::ConnessioniLette(o, "Contatori_Senza_Foto.cpp"), QStringList{"propria"});
    EXPECT_EQ(e.contatori, 4);
    EXPECT_EQ(e.nonControllate, 2);
    EXPECT_EQ(marcate(), (QStringList{"58/2", "58/5", "58/6"}));
    EXPECT_EQ(TestoConclusione(e), "Processo concluso. Sono stati trovati 4 contatori senza foto\nLetture non "
                                   "controllate (elenco delle foto non raggiunto): 2");

    platform::HttpClient c;
    const QJsonArray viste = QJsonDocument::fromJson(c.get(web.url("/requests")).body).array();
    ASSERT_EQ(viste.size(), 7);
    EXPECT_EQ(viste[0]["path"].toString(), "/pagine/get_foto_ftp_from_path_and_pattern.php");
    EXPECT_EQ(viste[0]["query"].toString(),
              "percorso=foto%2Fvux_sede%20uno%2Flav_000058%2F000000%2F00000%2F0000%2F000%2F"
              "&pattern=000058_000001_");
}

// The console's procedure: nothing flagged is "No Dati"; a run closes with its count.
TEST_F(SenzaFotoDb, TheConsoleProcedures)
{
    zt::LocalServer web(zt::testDataPath("tools/strumenti_web_stub.py"));
    ASSERT_TRUE(web.ok());
    main_prg::ftp_dir = web.url("/");
    letture({"1:000:X"});
    EXPECT_TRUE(funzioni_speciali::Chiama("Identifica_Contatori_Senza_Foto_su_FTP"));
    EXPECT_TRUE(port.saw("!", "No Dati")) << port.dump().toStdString();
    EXPECT_EQ(port.lastMessageText(), "Nessuna lettura della lavorazione selezionata possiede delle foto");
    EXPECT_TRUE(marcate().isEmpty());

    letture({"2:010:"});
    EXPECT_TRUE(funzioni_speciali::Chiama("Identifica_Contatori_Senza_Foto_su_FTP"));
    EXPECT_EQ(port.lastMessageText(), "Processo concluso. Sono stati trovati 1 contatori senza foto");
    EXPECT_TRUE(port.saw("", "Contatori senza foto"));
    EXPECT_TRUE(funzioni_speciali::Chiama("Identifica_Contatori_Senza_Foto_su_BLOB"));
    EXPECT_EQ(port.lastMessageText(), "Processo concluso. Sono stati trovati 1 contatori senza foto");
    EXPECT_EQ(marcate(), QStringList{"58/2"});

    main_prg::ftp_dir.clear();
    EXPECT_TRUE(funzioni_speciali::Chiama("Identifica_Contatori_Senza_Foto_su_FTP"));
    EXPECT_EQ(port.lastMessageText(), "Indirizzo delle pagine delle foto non impostato (PARAMETRI/ftp_dir)");
}
