// The final zip of a photo set uploaded into the client's delivery folder of a loopback FTP
// server: the local file goes only once the server holds all of it.

#include "photos/photoset/FotoEnte_Pubblicazione.h"
#include "startup/Gestione_FTP.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PubblicazioneFoto : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        server = std::make_unique<zt::LocalServer>(zt::testDataPath("platform/ftp_server.py"),
                                                   QStringList{"consegne", "segreta-9", remoto.path()});
        ASSERT_TRUE(server->ok()) << server->error().toStdString();
        main_prg::ftp_host = "127.0.0.1:" + QString::number(server->port());
        main_prg::SalvaValoreInstallazione("ftp_F", "utente", "consegne");
        main_prg::SalvaValoreInstallazione("ftp_F", "password", "segreta-9");
        main_prg::Azienda = "TRUMELA";
        QFile f(locale.path() + "/SET_totale.zip");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(50000, 'z'));
    }
    void TearDown() override
    {
        if (Gestione_FTP::FtpConnesso)
            Gestione_FTP::ChiudiFtp();
        main_prg::SalvaValoreInstallazione("ftp_F", "utente", "");
        main_prg::SalvaValoreInstallazione("ftp_F", "password", "");
        main_prg::Azienda.clear();
        main_prg::ftp_host.clear();
        zt::ProgramDbTest::TearDown();
    }
    foto::EsitoPubblicazione pubblica(const QString &nome = "SET_totale.zip")
    {
        return foto::PubblicaFileFoto(main_prg::Azienda, "57", nome, locale.path() + "/",
                                      [this](qint64 fatto, qint64) { ultimo = fatto; });
    }
    QTemporaryDir remoto, locale;
    std::unique_ptr<zt::LocalServer> server;
    qint64 ultimo = 0;
};

TEST(CartellaConsegnaFoto, PerInstallazione)
{
    EXPECT_EQ(foto::CartellaConsegnaFoto("NORB", "5"), "NORB_RESTITUZIONE_DATI/FOTO/5/");
    EXPECT_EQ(foto::CartellaConsegnaFoto("TRUMELA_GOOGLE", "5"), "ILVO_VASTRONE_2017_RESTITUZIONE_DATI/FOTO/5/");
    EXPECT_EQ(foto::CartellaConsegnaFoto("TRUMELA_TEST", "5"), "ILVO_VASTRONE_2017_RESTITUZIONE_DATI_TEST/FOTO/5/");
    EXPECT_EQ(foto::CartellaConsegnaFoto("trumela", "5"), "");
}

TEST_F(PubblicazioneFoto, ConsegnataPoiTolta)
{
    const foto::EsitoPubblicazione e = pubblica();
    EXPECT_TRUE(e.ok) << e.descrizione.toStdString();
    EXPECT_TRUE(e.inviato);
    // The delivery account's home is the client's delivery folder.
    QFile arrivato(remoto.path() + "/FOTO/57/SET_totale.zip");
    ASSERT_TRUE(arrivato.open(QIODevice::ReadOnly));
    EXPECT_EQ(arrivato.readAll(), QByteArray(50000, 'z'));
    EXPECT_FALSE(QFile::exists(locale.path() + "/SET_totale.zip"));
    EXPECT_EQ(ultimo, 50000);
    EXPECT_FALSE(Gestione_FTP::FtpConnesso);
}

TEST_F(PubblicazioneFoto, UnFileMonco)
{
    QFile tronca(remoto.path() + "/.tronca");
    ASSERT_TRUE(tronca.open(QIODevice::WriteOnly));
    tronca.write("10");
    tronca.close();
    const foto::EsitoPubblicazione e = pubblica();
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.descrizione, "il file SET_totale.zip non risulta completo sul server");
    EXPECT_TRUE(QFile::exists(locale.path() + "/SET_totale.zip")); // kept for a delivery by hand
}

TEST_F(PubblicazioneFoto, ServerAssenteOAccountSbagliato)
{
    main_prg::SalvaValoreInstallazione("ftp_F", "password", "sbagliata");
    foto::EsitoPubblicazione e = pubblica();
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(QFile::exists(locale.path() + "/SET_totale.zip"));
    main_prg::ftp_host = "127.0.0.1:" + QString::number(zt::unusedPort());
    e = pubblica();
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(QFile::exists(locale.path() + "/SET_totale.zip"));
    EXPECT_EQ(foto::TestoErrorePubblicazione(""),
              "Errore nel trasferire il file di spedizione sul WEB.\r\n[]\r\nContattare l'assistenza");
}

TEST_F(PubblicazioneFoto, SenzaNomeNienteDaFare)
{
    const foto::EsitoPubblicazione e = pubblica("  ");
    EXPECT_TRUE(e.ok);
    EXPECT_FALSE(e.inviato);
    EXPECT_TRUE(QDir(remoto.path()).isEmpty());
}

} // namespace
