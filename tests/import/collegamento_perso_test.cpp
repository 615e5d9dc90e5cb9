// The import's COMMITs cut by a forwarder between the program and the server (support/ProxyDb.h): the
// one that creates the work order and the one of the copy into `letture`. A COMMIT the server performed
// whose answer was lost is a run that goes on; one it never saw is a run undone; one nobody can tell
// about (the server away right after) leaves the mark to the next start, which finishes or undoes it by
// what the server kept. Never a file row deleted under readings that went in.

#include "import/FixtureImportazione.h"
#include "import/run/Importazione_InCorso.h"
#include "platform/Odbc.h"
#include "support/ProxyDb.h"
#include "support/TestDb.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

using namespace importazione;

namespace {

constexpr int Letture = 300;
using Taglio = zt::ProxyDb::Taglio;

class ImportaCollegamentoPerso : public zt::ConProxy<zt::ImportazioneDbTest> {
protected:
    void SetUp() override
    {
        ConProxy::SetUp();
        contrattoFisso(30, "Acquedotto");
    }

    void giro()
    {
        QStringList righe;
        for (int i = 1; i <= Letture; ++i)
            righe << QString("M%1").arg(i, 9, 10, QChar('0')) + QString("UTENTE %1").arg(i).leftJustified(20) +
                         QString("%1").arg(i, 8, 10, QChar('0'));
        consegna(30, "GIRO.TXT", righe);
    }

    void TearDown() override
    {
        PassoImportazione = {};
        ConProxy::TearDown();
    }

    QString conta(QSqlDatabase db, const QString &tabella) { return scalar(db, "select count(*) from " + tabella); }
};

TEST_F(ImportaCollegamentoPerso, UnCommitSenzaRispostaNonAnnullaCioCheIlServerHaTenuto)
{
    const struct {
        const char *caso, *frammento;
        Taglio taglio;
        bool serverVia;
        bool conclusa; // the run ends well
        bool letture;  // the readings are in, with their file row and work order, once it is over
        const char *messaggio;
    } casi[] = {
        {"lavorazione registrata", "insert into lavorazione", Taglio::DopoIlCommit, false, true, true,
         "Importazione conclusa con successo"},
        {"lavorazione mai arrivata", "insert into lavorazione", Taglio::InveceDelCommit, false, false, false,
         "Errore imprevisto durante la creazione del record lavorazione"},
        {"lavorazione incerta", "insert into lavorazione", Taglio::DopoIlCommit, true, false, false,
         "Il server del database non risponde: l'importazione si è fermata alla fase 2"},
        {"copia registrata", "insert into letture (", Taglio::DopoIlCommit, false, true, true,
         "Importazione conclusa con successo"},
        {"copia mai arrivata", "insert into letture (", Taglio::InveceDelCommit, false, false, false,
         "Errore nella copia delle letture importate"},
        {"copia incerta", "insert into letture (", Taglio::DopoIlCommit, true, false, true,
         "Il server del database non risponde: l'importazione si è fermata alla fase 16.\r\nNon si sa ancora se "
         "le letture siano state copiate nella lavorazione 1"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        exec(mainDb(), "delete from lavorazione");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        giro();
        port.clear();
        const int tagli = proxy.Tagli();
        proxy.TagliaAlCommit(c.frammento, c.taglio, c.serverVia);
        const EsitoImportazione e = importa(tutti());
        proxy.Riapri();
        EXPECT_EQ(proxy.Tagli(), tagli + 1);
        EXPECT_EQ(e.conclusa, c.conclusa) << port.dump().toStdString();
        EXPECT_TRUE(port.saw(c.conclusa ? "" : "#", c.messaggio)) << port.dump().toStdString();
        EXPECT_EQ(port.count("#") + port.count("!"), c.conclusa ? 0 : 1) << port.dump().toStdString();
        // The server kept what it kept; nothing of it was undone by the run.
        EXPECT_EQ(conta(siteDb(), "letture"), c.letture ? QString::number(Letture) : "0");
        EXPECT_EQ(conta(siteDb(), "caricofile"), c.letture ? "1" : "0");
        EXPECT_EQ(ImportazioneInSospeso(), c.serverVia);
        if (c.serverVia) {
            // The next start, with the server back, finishes or undoes the run by what it finds.
            QString log;
            ASSERT_TRUE(RipristinaImportazioneInterrotta(&log));
            EXPECT_TRUE(log.contains(c.letture ? "completata" : "annullata")) << log.toStdString();
            EXPECT_FALSE(ImportazioneInSospeso());
        }
        EXPECT_EQ(conta(mainDb(), "lavorazione"), c.letture ? "1" : "0");
        EXPECT_EQ(conta(siteDb(), "letture"), c.letture ? QString::number(Letture) : "0");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture l join caricofile f on f.caricofile_id=l.indice_file"),
                  c.letture ? QString::number(Letture) : "0");
        EXPECT_EQ(QFileInfo::exists(cartellaContratto(30) + "/GIRO.TXT"), !c.letture);
        if (c.letture) {
            EXPECT_EQ(scalar(mainDb(), "select concat(lavorazione_importata, '|', NULLE) from lavorazione"),
                      "1|" + QString::number(Letture));
        }
    }
}

} // namespace

namespace {

// The copy's COMMIT performed and its answer lost; before the run looks at what the server kept,
// another workstation deletes ten of the copied readings. What the run finds is neither its copy
// nor nothing: it cannot tell, says so and keeps its mark, and the next start finishes the run by
// the readings it finds.
TEST_F(ImportaCollegamentoPerso, UnaCopiaCambiataPrimaDelControlloNonSiDaPerFatta)
{
    giro();
    proxy.TagliaAlCommit("insert into letture (", Taglio::DopoIlCommit);
    // Armed once the copy is written, for the first statement after its COMMIT that counts the
    // readings of the run's files.
    PassoImportazione = [this](const char *passo) {
        if (qstrcmp(passo, "copia") != 0)
            return;
        proxy.PrimaDellIstruzione("select count(*) as n from letture where progressivo=", [this] {
            const QString nome = QStringLiteral("zt_altra_postazione");
            {
                QString errore;
                ASSERT_TRUE(platform::odbc::open(nome, zt::testParams(dbs()->site), &errore)) << errore.toStdString();
                QSqlQuery q(QSqlDatabase::database(nome));
                EXPECT_TRUE(q.exec("delete from letture where sequenza <= 10")) << q.lastError().text().toStdString();
                EXPECT_EQ(q.numRowsAffected(), 10);
            }
            QSqlDatabase::removeDatabase(nome);
        });
    };
    const EsitoImportazione e = importa(tutti());
    PassoImportazione = {};
    EXPECT_EQ(proxy.Tagli(), 1);
    EXPECT_FALSE(e.conclusa) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "Non si sa se le letture importate siano state copiate nella lavorazione 1"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Importazione conclusa con successo"));
    EXPECT_TRUE(ImportazioneInSospeso());
    EXPECT_EQ(conta(siteDb(), "letture"), QString::number(Letture - 10));
    QString log;
    ASSERT_TRUE(RipristinaImportazioneInterrotta(&log));
    EXPECT_TRUE(log.contains("completata all'avvio: " + QString::number(Letture - 10) + " letture"))
        << log.toStdString();
    EXPECT_FALSE(ImportazioneInSospeso());
    EXPECT_EQ(conta(siteDb(), "caricofile"), "1");
}

} // namespace
