// The console's two commands that send to the server's pages, "Foto per OCR" and the zip upload,
// pressed against a stand-in that answers an error status, an empty body or a cut answer, and
// against a server that is not there: each is a failed step of the command's run, told by the
// photo's or the file's name, with no closing of success and nothing the page did not take listed
// as sent.

#include "platform/Http.h"
#include "platform/WriteProbe.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "support/TestFiles.h"
#include "support/ZipAMano.h"
#include "tools/service/frm_FunzioniDiServizio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void imposta(const char *chiave, const QString &valore)
{
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "SERVIZIO", chiave, valore);
}

class PagineServizio : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error().toStdString();
        ASSERT_TRUE(d.isValid());
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "insert into letture (progressivo, sequenza, stato, lettura, flag_controllata) values "
                       "(371, 8, 'SPE', '9', '3'), (372, 45, 'SPE', '123', '3')");
        imposta("LavorazioniFotoOcr", "371,372");
        imposta("FileFotoOcr", elenco());
        ASSERT_TRUE(zt::writeFile(elenco(), "elenco di prima\r\n"));
        ASSERT_TRUE(zt::writeFile(archivio(), zt::zipAMano({{"LAV_000007_QUERY.sql", "insert into x values (1);"}})));
    }
    QString elenco() const { return d.filePath("_foto_ocr.log"); }
    QString archivio() const { return d.filePath("lav 7.zip"); }
    // The command's button pressed inside a run of the test's, whose mark tells a failed step.
    bool premiFallito(const char *bottone)
    {
        const main_prg::CorsaUnMessaggio corsa;
        frm_FunzioniDiServizio w;
        w.findChild<QPushButton *>(bottone)->click();
        return corsa.Fallita();
    }
    int richieste()
    {
        platform::HttpClient http;
        return int(QJsonDocument::fromJson(http.get(server.url("/requests")).body).array().size());
    }

    zt::LocalServer server{zt::testDataPath("tools/service/upload_zip_stub.py")};
    QTemporaryDir d;
};

struct Guasto {
    const char *nome;
    QString base;   // the pages' address, up to "/ZUX_4/"
    QString motivo; // what the box says of the answer; empty where the transfer's text is curl's
};

std::vector<Guasto> guasti(const zt::LocalServer &s)
{
    return {
        {"pagina assente", s.url("/404/ZUX_4/"), "HTTP 404"},
        {"errore del server", s.url("/500/ZUX_4/"), "HTTP 500"},
        {"risposta vuota", s.url("/vuota/ZUX_4/"), "risposta vuota"},
        {"risposta troncata", s.url("/tronca/ZUX_4/"), {}},
        {"server assente", "http://127.0.0.1:" + QString::number(zt::unusedPort()) + "/ZUX_4/", {}},
    };
}

TEST_F(PagineServizio, FotoNonAccettateDetteENonElencate)
{
    for (const Guasto &g : guasti(server)) {
        SCOPED_TRACE(g.nome);
        port.clear();
        imposta("PaginaFotoOcr", g.base + "foto_ocr.php");
        port.answerYes();
        EXPECT_TRUE(premiFallito("Command7")) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", "000371_000008_1.jpg [" + g.motivo)) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "FINITO"));
        EXPECT_EQ(zt::readFile(elenco()), "elenco di prima\r\n");
    }
    // A server that does not answer is asked once, not for every reading.
    EXPECT_TRUE(port.saw("#", "Foto non chieste al server: 1")) << port.dump().toStdString();
}

TEST_F(PagineServizio, UnaFotoRifiutataNonEntraNellElenco)
{
    imposta("PaginaFotoOcr", server.url("/ZUX_4/foto_ocr.php"));
    exec(siteDb(), "update letture set sequenza = 99 where sequenza = 8");
    port.answerYes();
    EXPECT_TRUE(premiFallito("Command7"));
    EXPECT_TRUE(port.saw("#", "Il server ha accettato 1 foto di 2")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "000371_000099_1.jpg [HTTP 500]"));
    EXPECT_EQ(zt::readFile(elenco()), "000372_000045_1.jpg;123;A\r\n");
}

TEST_F(PagineServizio, UnElencoCheNonSiPuoScrivereNonChiamaNulla)
{
    imposta("PaginaFotoOcr", server.url("/ZUX_4/foto_ocr.php"));
    imposta("FileFotoOcr", d.filePath("manca/_foto_ocr.log"));
    port.answerYes();
    EXPECT_TRUE(premiFallito("Command7"));
    EXPECT_TRUE(port.saw("#", "nessuna foto è stata chiesta al server")) << port.dump().toStdString();
    EXPECT_EQ(richieste(), 0);
}

TEST_F(PagineServizio, UnElencoNonScrittoNonDiceFinito)
{
    imposta("PaginaFotoOcr", server.url("/ZUX_4/foto_ocr.php"));
    port.answerYes();
    platform::writeprobe::Watch disco;
    disco.failAt(1);
    EXPECT_TRUE(premiFallito("Command7"));
    EXPECT_TRUE(port.saw("#", "le 2 foto accettate dal server non vi sono elencate")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "FINITO"));
    EXPECT_EQ(zt::readFile(elenco()), "elenco di prima\r\n");
}

TEST_F(PagineServizio, ArchivioNonAccettatoDettoPerNome)
{
    for (const Guasto &g : guasti(server)) {
        SCOPED_TRACE(g.nome);
        port.clear();
        imposta("PaginaUploadZip", g.base + "upload_zip_query.php");
        port.answerInput(archivio()).answerYes();
        EXPECT_TRUE(premiFallito("Command9")) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", "Invio di " + archivio() + " non riuscito [" + g.motivo))
            << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "Risposta del server"));
    }
}

} // namespace
