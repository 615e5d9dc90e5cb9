// The photo sets made on an installation's own web server, against a loopback stand-in: the
// addresses (values percent-encoded, the password never logged), the rename page and the zip it
// leaves, the photos page and its answer.

#include "photos/photoset/FotoEnte_PagineServer.h"
#include "support/LocalServer.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const foto::Spedizione Sp{"37", "12", "2"};
const foto::AccessoDb Db{"db.lan", "zux main", "utente", "p&ss#1", "3"};
const QDateTime Adesso(QDate(2024, 1, 31), QTime(10, 15, 7));

TEST(PagineServer, Indirizzi)
{
    EXPECT_EQ(foto::IndirizzoRinominaFoto("https://w.it/", {"37", "1 2", "a&b"}),
              "https://w.it/ZUX_4/rinomina_foto.php?progressivo=37&indice_file=1%202&numero_invio=a%26b");
    EXPECT_EQ(foto::IndirizzoZipRinominato("https://w.it/", "sombrel", "37"),
              "https://w.it/ZUX_4/foto/sombrel/rinominate/lav_000037/lav_000037.zip");
    const QString zip = foto::NomeZipFotoServer(Adesso, Sp);
    EXPECT_EQ(zip, "FOTO_RINOMINATE_20240131_101507_LAV_37_FILE_12_INVIO_2.zip");
    const QString pagina = foto::IndirizzoPaginaFoto("https://w.it", Db, Sp, zip, false);
    EXPECT_EQ(pagina, foto::IndirizzoPaginaFoto("https://w.it/ ", Db, Sp, zip, false));
    EXPECT_TRUE(pagina.startsWith("https://w.it/ZUX_4/photos.php?server=db.lan&db=zux%20main&login=utente&password="
                                  "p%26ss%231&numero_invio=2&sede_id=3&progressivo=37&indice_file=12&path="));
    const QString log = foto::IndirizzoPaginaFoto("https://w.it", Db, Sp, zip, true);
    EXPECT_FALSE(log.contains("password")) << log.toStdString();
    EXPECT_FALSE(log.contains("utente"));
    EXPECT_EQ(
        foto::IndirizzoScaricoZip("https://w.it", "a b.zip"),
        "https://w.it/ZUX_4/download.php?path=%2Fvar%2Fwww%2Fhtml%2Fstorage%2Fapp%2Fpublic%2Fa%20b.zip&name=a%20b.zip");
}

class PagineServerStub : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        stub = std::make_unique<zt::LocalServer>(zt::testDataPath("photos/fotoente_stub.py"));
        ASSERT_TRUE(stub->ok()) << stub->error().toStdString();
    }
    QString host(const char *modo) const { return stub->url(QString("/%1/").arg(modo)); }
    std::unique_ptr<zt::LocalServer> stub;
    QTemporaryDir cartella;
};

TEST_F(PagineServerStub, RinominaPoiZipNellaCartellaScelta)
{
    const esiti::Esito e =
        foto::RinominaFotoSulServer(host("pagine"), "sombrel", Sp, 10000, [this] { return cartella.path(); });
    EXPECT_EQ(e.testo, "Foto scaricate");
    QFile zip(cartella.path() + "/lav_000037.zip");
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    EXPECT_TRUE(zip.readAll().startsWith("PK\x03\x04"));
}

TEST_F(PagineServerStub, RinominaCheNonRiesceNonEDettaRiuscita)
{
    const struct {
        const char *modo;
        QString inizio;
    } casi[] = {{"pagineerr", "La rinomina delle foto sul server non è riuscita"},
                {"paginenozip", "Lo zip delle foto rinominate non è arrivato"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.modo);
        const esiti::Esito e =
            foto::RinominaFotoSulServer(host(c.modo), "sombrel", Sp, 10000, [this] { return cartella.path(); });
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.tipo, "#");
        EXPECT_TRUE(e.testo.startsWith(c.inizio)) << e.testo.toStdString();
        EXPECT_TRUE(QDir(cartella.path()).isEmpty());
    }
    // No folder chosen: nothing fetched.
    EXPECT_FALSE(foto::RinominaFotoSulServer(host("pagine"), "s", Sp, 10000, [] { return QString(); }).ok);
}

TEST_F(PagineServerStub, PaginaFotoConLinkEPasswordMaiNelLog)
{
    zt::LogCatturato log;
    const foto::EsitoPaginaFoto e = foto::FotoDalServer(host("pagine"), Db, Sp, Adesso, 10000);
    EXPECT_EQ(e.esito.testo, "Prego scaricare il file nel percorso web indicato nel riquadro sottostante.");
    EXPECT_TRUE(e.link.endsWith("&name=FOTO_RINOMINATE_20240131_101507_LAV_37_FILE_12_INVIO_2.zip"))
        << e.link.toStdString();
    EXPECT_TRUE(log.contiene("Genera foto per ente con url: ")) << log.testo().toStdString();
    EXPECT_FALSE(log.contiene("p%26ss")) << log.testo().toStdString();
    EXPECT_FALSE(log.contiene("login="));
    // The answer without the zip's name is the server's error.
    const foto::EsitoPaginaFoto err = foto::FotoDalServer(host("pagineerr"), Db, Sp, Adesso, 10000);
    EXPECT_EQ(err.esito.testo, "Errore nella creazione del file: FOTO_RINOMINATE_20240131_101507_LAV_37_FILE_12_INVIO_2"
                               ".zip\r\nErrore: errore db");
    EXPECT_TRUE(err.link.isEmpty());
}

TEST_F(PagineServerStub, LaPasswordNonViaggiaInChiaro)
{
    const foto::EsitoPaginaFoto e = foto::FotoDalServer("http://photos.example.invalid/", Db, Sp, Adesso, 10000);
    EXPECT_FALSE(e.esito.ok);
    EXPECT_EQ(e.esito.tipo, "!");
    EXPECT_TRUE(e.link.isEmpty());
}

} // namespace
