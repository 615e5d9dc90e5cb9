// The import's COMMITs cut by a forwarder between the program and the server (support/ProxyDb.h): the
// one that creates the work order and the one of the copy into `letture`. A COMMIT the server performed
// whose answer was lost is a run that goes on; one it never saw is a run undone; one nobody can tell
// about (the server away right after) leaves the mark to the next start, which finishes or undoes it by
// what the server kept. Never a file row deleted under readings that went in.

#include "import/FixtureImportazione.h"
#include "import/run/Importazione_InCorso.h"
#include "platform/Odbc.h"
#include "startup/MySql_Incerto.h"
#include "support/ProxyDb.h"
#include "support/TestDb.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <utility>

using namespace importazione;

namespace {

constexpr int Letture = 300;
using Taglio = zt::ProxyDb::Taglio;
// How long the program, moved to another node, looks for the first node's old session: time enough
// to reach it again and see the session end, however loaded the machine.
constexpr int AttesaSessioneProvaMs = 8000;
// A copy whose COMMIT the server, asked again, had not performed.
const char *const NonRegistrata =
    "Attenzione! Il collegamento con il server del database si è interrotto durante la conferma della copia delle "
    "letture importate e, ricollegato, il programma ha trovato che il server non l'ha registrata: nessuna lettura è "
    "stata copiata nella lavorazione 1, l'importazione è stata annullata e i file restano nella cartella di "
    "importazione. Ripetere l'importazione";

struct Caso {
    const char *caso, *frammento;
    Taglio taglio;
    bool serverVia;
    bool conclusa; // the run ends well
    bool letture;  // the readings are in, with their file row and work order, once it is over
    const char *messaggio;
    bool inSospeso = false; // the mark stays for the next start
    int rifiutate = 0;      // connections the forwarder refuses after the cut: the program moves to another node
};

template <class Base> class ProveImportazione : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (!this->IsSkipped())
            this->contrattoFisso(30, "Acquedotto");
    }

    void TearDown() override
    {
        PassoImportazione = {};
        Base::TearDown();
    }

    void giro()
    {
        QStringList righe;
        for (int i = 1; i <= Letture; ++i)
            righe << QString("M%1").arg(i, 9, 10, QChar('0')) + QString("UTENTE %1").arg(i).leftJustified(20) +
                         QString("%1").arg(i, 8, 10, QChar('0'));
        this->consegna(30, "GIRO.TXT", righe);
    }

    QString conta(QSqlDatabase db, const QString &tabella)
    {
        return this->scalar(db, "select count(*) from " + tabella);
    }

    // One import of the file whose COMMIT the forwarder cuts as `c` says, and the next start when its
    // mark stays.
    void prova(const Caso &c)
    {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(this->instrada());
        this->exec(this->mainDb(), "delete from lavorazione");
        this->exec(this->siteDb(), "delete from letture");
        this->exec(this->siteDb(), "delete from caricofile");
        giro();
        this->port.clear();
        const int tagli = this->proxy.Tagli();
        this->proxy.TagliaAlCommit(c.frammento, c.taglio, c.serverVia);
        this->proxy.RifiutaDopoIlTaglio(c.rifiutate);
        this->proxy.RitardaIlCommit(-1);
        const EsitoImportazione e = this->importa(this->tutti());
        // A COMMIT held back lands only now, once the run has decided, unless its session was ended first.
        if (c.taglio == Taglio::CommitInRitardo)
            this->proxy.RilasciaIlCommit();
        this->proxy.Riapri();
        EXPECT_EQ(this->proxy.Tagli(), tagli + 1);
        EXPECT_EQ(e.conclusa, c.conclusa) << this->port.dump().toStdString();
        EXPECT_TRUE(this->port.saw(c.conclusa ? "" : "#", c.messaggio)) << this->port.dump().toStdString();
        EXPECT_EQ(this->port.count("#") + this->port.count("!"), c.conclusa ? 0 : 1) << this->port.dump().toStdString();
        // The server kept what it kept; nothing of it was undone by the run.
        EXPECT_EQ(conta(this->siteDb(), "letture"), c.letture ? QString::number(Letture) : "0");
        EXPECT_EQ(conta(this->siteDb(), "caricofile"), c.letture ? "1" : "0");
        EXPECT_EQ(ImportazioneInSospeso(), c.inSospeso);
        if (c.inSospeso) {
            // The next start, with the server back, finishes or undoes the run by what it finds.
            QString log;
            ASSERT_TRUE(RipristinaImportazioneInterrotta(&log));
            EXPECT_TRUE(log.contains(c.letture ? "completata" : "annullata")) << log.toStdString();
            EXPECT_FALSE(ImportazioneInSospeso());
        }
        EXPECT_EQ(conta(this->mainDb(), "lavorazione"), c.letture ? "1" : "0");
        EXPECT_EQ(conta(this->siteDb(), "letture"), c.letture ? QString::number(Letture) : "0");
        EXPECT_EQ(this->scalar(this->siteDb(),
                               "select count(*) from letture l join caricofile f on f.caricofile_id=l.indice_file"),
                  c.letture ? QString::number(Letture) : "0");
        EXPECT_EQ(QFileInfo::exists(this->cartellaContratto(30) + "/GIRO.TXT"), !c.letture);
        if (c.letture) {
            EXPECT_EQ(this->scalar(this->mainDb(), "select concat(lavorazione_importata, '|', NULLE) from lavorazione"),
                      "1|" + QString::number(Letture));
        }
    }
};

using ImportaCollegamentoPerso = ProveImportazione<zt::ConProxy<zt::ImportazioneDbTest>>;

TEST_F(ImportaCollegamentoPerso, UnCommitSenzaRispostaNonAnnullaCioCheIlServerHaTenuto)
{
    const Caso casi[] = {
        {"lavorazione registrata", "insert into lavorazione", Taglio::DopoIlCommit, false, true, true,
         "Importazione conclusa con successo"},
        {"lavorazione mai arrivata", "insert into lavorazione", Taglio::InveceDelCommit, false, false, false,
         "Errore imprevisto durante la creazione del record lavorazione"},
        {"lavorazione incerta", "insert into lavorazione", Taglio::DopoIlCommit, true, false, false,
         "Il server del database non risponde: l'importazione si è fermata alla fase 2", true},
        {"copia registrata", "insert into letture (", Taglio::DopoIlCommit, false, true, true,
         "Importazione conclusa con successo"},
        {"copia mai arrivata", "insert into letture (", Taglio::InveceDelCommit, false, false, false, NonRegistrata},
        {"copia incerta", "insert into letture (", Taglio::DopoIlCommit, true, false, true,
         "Il server del database non risponde: l'importazione si è fermata alla fase 16.\r\nNon si sa ancora se "
         "le letture siano state copiate nella lavorazione 1",
         true},
    };
    for (const Caso &c : casi)
        prova(c);
}

// On a cluster the program, its link to the first node cut at a COMMIT, goes on through the second:
// the copy or the work order seen there is done; one not seen is not done only once the first node,
// reached again, shows the old session ended, and otherwise the mark stays for the next start.
using ImportaCommitSuUnAltroNodo = ProveImportazione<zt::ConProxySuNodi<zt::ImportazioneDbTest>>;

TEST_F(ImportaCommitSuUnAltroNodo, SiDecideDaCioCheIlClusterHaRegistrato)
{
    const int attesa = std::exchange(MySql::AttesaSessioneMs, AttesaSessioneProvaMs);
    const char *const nonSiSa = "Non si sa se le letture importate siano state copiate nella lavorazione 1";
    const Caso casi[] = {
        {"copia registrata, il primo nodo risponde", "insert into letture (", Taglio::DopoIlCommit, false, true, true,
         "Importazione conclusa con successo", false, 1},
        {"copia registrata, il primo nodo non risponde", "insert into letture (", Taglio::DopoIlCommit, true, true,
         true, "Importazione conclusa con successo"},
        {"copia in ritardo, il primo nodo risponde", "insert into letture (", Taglio::CommitInRitardo, false, false,
         false, NonRegistrata, false, 1},
        {"copia in ritardo, il primo nodo non risponde", "insert into letture (", Taglio::CommitInRitardo, true, false,
         true, nonSiSa, true},
        {"lavorazione in ritardo, il primo nodo non risponde", "insert into lavorazione", Taglio::CommitInRitardo, true,
         false, false, "Errore imprevisto durante la creazione del record lavorazione", true},
    };
    for (const Caso &c : casi)
        prova(c);
    MySql::AttesaSessioneMs = attesa;
}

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
