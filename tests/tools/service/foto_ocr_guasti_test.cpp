// The OCR page that takes no photo: a server that does not answer is asked once, not for every
// reading, and a page that answers with nothing takes nothing; either way the list of the last run
// stays as it was and the closing says which photos were not taken or not asked.

#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "tools/service/Foto_Servizio.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace servizio;

// Runs FotoPerOcr on two checked readings of work order 371, first against an address where
// nothing listens, then against a page that answers with no content. In both cases the list file
// written beforehand must stay the same byte for byte, and the result must keep refused photos
// apart from those not asked. The company and site names are globals, so TearDown clears them for
// the tests that follow.
class FotoOcrGuasti : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        ASSERT_TRUE(d.isValid());
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "insert into letture (progressivo, sequenza, stato, lettura, flag_controllata) values "
                       "(371, 7, 'SPE', '9', '3'), (371, 8, 'SPE', '5', '3')");
        main_prg::Azienda = "AZ";
        main_prg::Sede_Nome = "Nord";
    }
    void TearDown() override
    {
        main_prg::Azienda.clear();
        main_prg::Sede_Nome.clear();
        ProgramDbTest::TearDown();
    }
    QByteArray elenco() const
    {
        QFile f(d.filePath("_foto_ocr.log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
    }
    QTemporaryDir d;
};

TEST_F(FotoOcrGuasti, NessunaFotoPresaLasciaLElencoDiPrima)
{
    zt::LocalServer server{zt::testDataPath("tools/service/upload_zip_stub.py")};
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    QString chiusa;
    {
        // Port 0 lets the system choose a free port. The server closes at the end of this block,
        // which leaves an address that refuses connections.
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        chiusa = "http://127.0.0.1:" + QString::number(s.serverPort()) + "/ZUX_4/foto_ocr.php";
    }
    const struct {
        const char *caso;
        QString pagina;
        // A server that does not answer stops the run after one call, leaving 2 - 1 = 1 reading
        // not asked; an empty answer is a refusal of that photo alone, so both are called.
        int chiamate;
        QString motivo, nonChieste;
    } casi[] = {
        // Asked once: the readings after it are not.
        {"server che non risponde", chiusa, 1, "", "\nFoto non chieste al server: 1"},
        {"pagina che risponde vuota", server.url("/vuota/ZUX_4/foto_ocr.php"), 2, "[risposta vuota del server]", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        QFile prima(d.filePath("_foto_ocr.log"));
        ASSERT_TRUE(prima.open(QIODevice::WriteOnly));
        prima.write("000001_000001_1.jpg;1;A\r\n");
        prima.close();
        ParametriFotoOcr p;
        p.pagina = c.pagina;
        p.lavorazioni = "371";
        p.fileElenco = d.filePath("_foto_ocr.log");
        port.clear();
        port.answerYes();
        const EsitoFotoOcr e = FotoPerOcr(p);
        EXPECT_FALSE(e.eseguito);
        EXPECT_EQ(e.chiamate, c.chiamate);
        EXPECT_TRUE(e.accettate.isEmpty());
        // A reading that was not asked does not count as failed.
        EXPECT_EQ(e.fallite.size(), c.chiamate);
        // The opening bracket is already in the text before it, so mid(1) drops the one in motivo.
        // With an empty motivo the check ends at the bracket and accepts whatever reason follows.
        EXPECT_TRUE(e.fallite.value(0).startsWith("000371_000007_1.jpg [" + c.motivo.mid(1)))
            << e.fallite.join(" / ").toStdString();
        EXPECT_TRUE(port.saw("#", "Il server non ha accettato nessuna foto: l'elenco " + p.fileElenco +
                                      " resta quello di prima\nFoto non accettate (" + QString::number(c.chiamate) +
                                      "):\n000371_000007_1.jpg"))
            << port.dump().toStdString();
        EXPECT_EQ(port.saw("#", "Foto non chieste al server"), !c.nonChieste.isEmpty()) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "FINITO"));
        EXPECT_EQ(elenco(), "000001_000001_1.jpg;1;A\r\n");
    }
}

} // namespace
