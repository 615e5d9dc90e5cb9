// A card's image sent into its reading's photo folder on the FTP server, the back end's page asked to
// make the folder when it is missing.

#include "import/replycards/Cartoline_Caricamento.h"
#include "startup/Gestione_FTP.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/ScriptedPort.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Only a page that answered well says whether it made the folder: an error status, whatever its
// text, is a failed step of the run, told with the reading whose photo could not be sent.
TEST(CaricamentoCartolina, LaPaginaDellaCartellaCheRispondeUnErroreNonLaCrea)
{
    QTemporaryDir radice, locale;
    zt::LocalServer ftp(zt::testDataPath("platform/ftp_server.py"), {"utente", "segreta-9", radice.path()});
    ASSERT_TRUE(ftp.ok()) << ftp.error().toStdString();
    zt::LocalServer web(zt::testDataPath("platform/http_echo_server.py"));
    ASSERT_TRUE(web.ok()) << web.error().toStdString();
    main_prg::Azienda = "ZAQ_METERS";
    main_prg::Sede_id = "";
    main_prg::Sede_Nome = "Nord";
    main_prg::ftp_host = "127.0.0.1:" + QString::number(ftp.port());
    main_prg::ftp_user = "utente";
    main_prg::ftp_password = "segreta-9";
    const QString cartella = radice.path() + "/foto/zaq_meters_nord/lav_000501/000000/00000/0000/000";
    const struct {
        const char *nome;
        const char *pagina;    // what the back end's page answers
        bool cartella;         // the folder is there before the upload
        const char *messaggio; // empty: the photo is sent
    } casi[] = {
        {"cartella presente", "/status/200/OK/", true, ""},
        {"errore del server con OK", "/status/500/OK/", false, "della lettura 501/57 [ HTTP 500 ]"},
        {"pagina non trovata", "/status/404/OK/", false, "della lettura 501/57 [ HTTP 404 ]"},
        {"risposta diversa da OK", "/status/200/KO/", false, "della lettura 501/57 [ KO ]"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QDir(radice.path() + "/foto").removeRecursively();
        if (c.cartella) {
            ASSERT_TRUE(QDir().mkpath(cartella));
        }
        main_prg::ftp_dir = web.url(c.pagina);
        Gestione_FTP::FtpConnesso = false;
        const QString immagine = locale.filePath("fronte.jpg");
        ASSERT_TRUE(zt::writeFile(immagine, "jpg"));
        zt::ScriptedPort port;
        main_prg::CorsaUnMessaggio corsa;
        const bool inviata = cartoline::UPLOAD_FOTO_FTP(immagine, "501", "57", 1);
        const bool attesa = *c.messaggio == 0;
        EXPECT_EQ(inviata, attesa) << port.dump().toStdString();
        EXPECT_EQ(corsa.Fallita(), !attesa) << corsa.Guasto().toStdString();
        if (!attesa) {
            EXPECT_TRUE(port.saw("#", QString::fromUtf8(c.messaggio))) << port.dump().toStdString();
            EXPECT_TRUE(QFile::exists(immagine)) << "the image stays to be sent again";
        }
        EXPECT_EQ(QDir(cartella).entryList({"*_1.jpg"}, QDir::Files).size(), attesa ? 1 : 0);
        if (Gestione_FTP::FtpConnesso)
            Gestione_FTP::ChiudiFtp();
    }
}

} // namespace
