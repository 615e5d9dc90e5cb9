#include "startup/Gestione_FTP.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/ScriptedPort.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Gestione_FTP;

TEST(FtpAccount, RulesByInstallationAndPathMarker)
{
    main_prg::ftp_host = "www.esempio.it";
    main_prg::ftp_user = "utente";
    main_prg::ftp_password = "pw";
    main_prg::SalvaValoreInstallazione("ftp_B", "utente", "norb_user");
    main_prg::SalvaValoreInstallazione("ftp_host_fissi", "host4", "host4.example");
    main_prg::SalvaValoreInstallazione("ftp_J", "utente", "lopu_user");
    main_prg::SalvaValoreInstallazione("ftp_host_fissi", "host2", "host2.example");
    main_prg::SalvaValoreInstallazione("ftp_H", "utente", "vux_user");
    struct Caso {
        const char *azienda, *percorso, *host, *utente, *dopo;
        bool prima, passivo;
    } casi[] = {
        {"NORB", "/NORB_RESTITUZIONE_DATI/FOTO/", "ftp.esempio.it", "norb_user", "/FOTO/", true, true},
        {"GPS", "/NORB_RESTITUZIONE_DATI/FOTO/", "www.esempio.it", "", "//FOTO/", true, true},
        {"ALTRA", "file_out\\", "www.esempio.it", "utente", "file_out/", false, true},
        {"CUVELSTO2000", "file_out/", "www.esempio.it", "utente", "file_out/", false, false},
        {"DORVASCO_LOPU", "x/", "host4.example", "lopu_user", "x/", false, true},
        {"VUX", "fotoletture_web/zip/txt/Lav12/", "host2.example", "vux_user", "Lav12/", false, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.azienda);
        Scelta s = ScegliAccount(c.azienda, c.percorso);
        EXPECT_EQ(s.host, QString(c.host));
        EXPECT_EQ(s.utente, QString(c.utente));
        EXPECT_EQ(s.percorso, QString(c.dopo));
        EXPECT_EQ(s.primaLettureOFoto, c.prima);
        EXPECT_EQ(s.passivo, c.passivo);
    }
    // Only the host part turns "www" into "ftp".
    main_prg::ftp_host = "www.wwwsito.it/www";
    EXPECT_EQ(ScegliAccount("NORB", "NORB_RESTITUZIONE_DATI/").host, "ftp.ftpsito.it/www");
}

namespace {

// The loopback FTP server on a folder of its own, and the settings' account on it.
class FtpDiProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ok()) << server.error().toStdString();
        main_prg::Azienda = "ALTRA";
        main_prg::ftp_host = "127.0.0.1:" + QString::number(server.port());
        main_prg::ftp_user = "lettore";
        main_prg::ftp_password = "segreta";
    }
    QTemporaryDir root;
    zt::LocalServer server{zt::testDataPath("platform/ftp_server.py"), {"lettore", "segreta", root.path()}};
    zt::ScriptedPort port;
};

} // namespace

TEST_F(FtpDiProva, OpensCreatesAndEntersTheFolderThenReopensForAnotherAccount)
{
    ChiudiFtp(); // nothing was ever opened
    EXPECT_TRUE(port.saw("#", "Errore durante la chiusura FTP"));
    ApriFtp("file_out/sotto/");
    ASSERT_TRUE(FtpConnesso);
    EXPECT_TRUE(QDir(root.path() + "/file_out/sotto").exists());
    EXPECT_TRUE(ConnessioneFtp->uploadBytes("ciao", "prova.txt")) << ConnessioneFtp->lastError().toStdString();
    EXPECT_TRUE(QFile::exists(root.path() + "/file_out/sotto/prova.txt"));
    // While open, another folder of the same account is only entered.
    ApriFtp("/");
    EXPECT_TRUE(FtpConnesso);
    ChiudiFtp();
    EXPECT_FALSE(FtpConnesso);
    ChiudiFtp(); // a second close is harmless
    // A wrong password: not connected, nothing shown, and closing after it is no error either.
    main_prg::ftp_password = "sbagliata";
    ApriFtp("file_out/");
    EXPECT_FALSE(FtpConnesso);
    ChiudiFtp();
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
}

// A folder that cannot be entered (a file holds its name) leaves the session not open, whether it
// is opened for that folder or was open already: what is sent then would land in another folder.
TEST_F(FtpDiProva, AFolderThatCannotBeEnteredLeavesTheSessionNotOpen)
{
    ASSERT_TRUE(zt::writeFile(root.path() + "/bloccata", "un file"));
    {
        // Inside a run, a session not opened is a failed step of it; an opened one is none.
        main_prg::CorsaUnMessaggio corsa;
        ApriFtp("bloccata/sotto/");
        EXPECT_FALSE(FtpConnesso);
        EXPECT_TRUE(corsa.Guasto().contains("connessione FTP per bloccata/sotto/")) << corsa.Guasto().toStdString();
    }
    ChiudiFtp();
    {
        main_prg::CorsaUnMessaggio corsa;
        ApriFtp("file_out/");
        ASSERT_TRUE(FtpConnesso);
        EXPECT_FALSE(corsa.Fallita()) << corsa.Guasto().toStdString();
    }
    ApriFtp("bloccata/sotto/");
    EXPECT_FALSE(FtpConnesso);
    ChiudiFtp();
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), QStringList{"bloccata"});
}

// An installation whose exchange area lies below folders of its own: a folder of them that cannot be
// entered leaves the session not open, rather than make the area again from the login folder.
TEST_F(FtpDiProva, TheInstallationsOwnFoldersAreEnteredOrTheSessionIsNotOpen)
{
    main_prg::Azienda = "GORB";
    main_prg::SalvaValoreInstallazione("ftp_host_fissi", "host3", "127.0.0.1:" + QString::number(server.port()));
    main_prg::SalvaValoreInstallazione("ftp_I", "utente", "lettore");
    main_prg::SalvaValoreInstallazione("ftp_I", "password", "segreta");
    ASSERT_TRUE(QDir().mkpath(root.path() + "/docker-fotoletture/zip"));
    ApriFtp("fotoletture_web/zip/Lav12/");
    ASSERT_TRUE(FtpConnesso);
    EXPECT_TRUE(QDir(root.path() + "/docker-fotoletture/zip/Lav12").exists());
    ChiudiFtp();
    ASSERT_TRUE(QDir(root.path() + "/docker-fotoletture").removeRecursively());
    ASSERT_TRUE(zt::writeFile(root.path() + "/docker-fotoletture", "un file"));
    ApriFtp("fotoletture_web/zip/Lav13/");
    EXPECT_FALSE(FtpConnesso);
    ChiudiFtp();
    EXPECT_FALSE(QDir(root.path() + "/Lav13").exists());
}
