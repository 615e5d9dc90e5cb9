// The sweep of the service console's two commands that send to the server's pages: "Foto per OCR"
// over the checked readings of two work orders, the list of the photos the page took written, and a
// zip of statement files sent by hand to the upload page; both against a loopback stand-in of the
// pages, pointed at by the console's settings.
// fette: 1

#include "BottoneServizio.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/Spazzata.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"
#include "support/ZipAMano.h"
#include "tools/service/frm_FunzioniDiServizio.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;
using zt::spazzata::BottoneServizio;

void imposta(const char *chiave, const QString &valore)
{
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "SERVIZIO", chiave, valore);
}

std::shared_ptr<zt::LocalServer> pagine()
{
    auto server = std::make_shared<zt::LocalServer>(zt::testDataPath("tools/service/upload_zip_stub.py"));
    EXPECT_TRUE(server->ok()) << server->error().toStdString();
    return server;
}

std::unique_ptr<zt::spazzata::Corsa> fotoPerOcr()
{
    auto server = std::make_shared<std::shared_ptr<zt::LocalServer>>();
    return std::make_unique<BottoneServizio>(
        "servizio_foto_ocr", "Command7",
        [server](Ambiente &a) {
            *server = pagine();
            // The settings are part of the start: the run's own writes are the ones failed in turn.
            imposta("LavorazioniFotoOcr", "371,372");
            imposta("PaginaFotoOcr", (*server)->url("/ZUX_4/foto_ocr.php"));
            imposta("FileFotoOcr", a.cartella() + "/dati/_foto_ocr.log");
            ASSERT_TRUE(QDir().mkpath(a.cartella() + "/dati"));
            a.exec(a.sede(), "insert into letture (progressivo, sequenza, stato, lettura, flag_controllata) values "
                             "(372, 45, 'SPE', '123', '3'), (371, 8, 'SPE', '9', '3'), (371, 9, 'LET', '5', '3'), "
                             "(371, 10, 'SPE', '5', '1')");
        },
        [](Ambiente &a, frm_FunzioniDiServizio &) { a.porta.answerYes(); },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "FINITO")) << a.porta.dump().toStdString();
            EXPECT_EQ(zt::readFile(a.cartella() + "/dati/_foto_ocr.log"),
                      "000371_000008_1.jpg;9;A\r\n000372_000045_1.jpg;123;A\r\n");
        });
}

std::unique_ptr<zt::spazzata::Corsa> uploadZip()
{
    auto server = std::make_shared<std::shared_ptr<zt::LocalServer>>();
    return std::make_unique<BottoneServizio>(
        "servizio_upload_zip", "Command9",
        [server](Ambiente &a) {
            *server = pagine();
            imposta("PaginaUploadZip", (*server)->url("/ZUX_4/upload_zip_query.php"));
            ASSERT_TRUE(QDir().mkpath(a.cartella() + "/invio"));
            ASSERT_TRUE(zt::writeFile(a.cartella() + "/invio/lav 7.zip",
                                      zt::zipAMano({{"LAV_000007_QUERY.sql", "insert into x values (1);"}})));
        },
        [](Ambiente &a, frm_FunzioniDiServizio &) {
            a.porta.answerInput(a.cartella() + "/invio/lav 7.zip").answerYes();
        },
        [](Ambiente &a) { EXPECT_TRUE(a.porta.saw("", "Ricevuto ")) << a.porta.dump().toStdString(); });
}

TEST(SpazzataServizioRete, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(fotoPerOcr());
    corse.push_back(uploadZip());
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
