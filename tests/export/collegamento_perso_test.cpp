// The COMMIT of a result file's transaction (its readings marked shipped once the file is in place)
// cut by a forwarder between the program and the server (support/ProxyDb.h). Performed with its answer
// lost, the file is shipped; never seen by the server, the file is withdrawn; when nobody can tell (the
// server away right after), the file stays in place with its journal and the next run finishes the
// shipment by what the server kept, telling the operator which file it was. Never a delivered file
// withdrawn whose readings stayed shipped, never a reading shipped twice.

#include "export/FixtureEsportazione.h"
#include "export/run/Spedizione_InCorso.h"
#include "startup/MySql_Incerto.h"
#include "support/ProxyDb.h"

#include <utility>

namespace {

using esportazione::EsitoRun;
using Taglio = zt::ProxyDb::Taglio;
// How long the program, moved to another node, looks for the first node's old session: time enough
// to reach it again and see the session end, however loaded the machine.
constexpr int AttesaSessioneProvaMs = 8000;

struct Caso {
    const char *caso;
    Taglio taglio;
    bool serverVia;
    EsitoRun::Stato stato;
    QStringList file;    // in the client folder once the run is over
    const char *stati;   // of the readings, as every reader sees them
    const char *detto;   // the run's message
    const char *ripresa; // the next run's message about the journal ("" none)
    int rifiutate = 0;   // connections the forwarder refuses after the cut: the program moves to another node
};

const char *const Incerto = "è al suo posto, ma non si sa ancora se le sue letture siano state segnate come spedite";
const char *const Ritirato = "e NON va inviato all'ente";
// A COMMIT lost and found not performed, as the operator is told it.
const char *const NonRegistrata = "ricollegato, il programma ha trovato che il server non l'ha registrata: nessuna sua "
                                  "lettura è stata segnata come spedita, restano da spedire";

template <class Base> class ProveSpedizione : public Base {
protected:
    QStringList giornali()
    {
        return QDir(main_prg::DirIN + "QUERIES").entryList({"SPEDIZIONE_IN_CORSO_*.ini"}, QDir::Files);
    }

    // One run of three readings whose COMMIT the forwarder cuts as `c` says, then the next run.
    void prova(const Caso &c)
    {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(this->instrada());
        for (const char *t : {"letture", "caricofile", "trasporto_dati", "letture_in_spedizione"})
            this->exec(this->siteDb(), QString("delete from ") + t);
        QDir(main_prg::DirOUT).removeRecursively();
        this->letture({"01/03/2024", "02/03/2024", "03/03/2024"});
        this->port.clear();
        const int tagli = this->proxy.Tagli();
        this->proxy.TagliaAlCommit("update letture set stato='SPE'", c.taglio, c.serverVia);
        this->proxy.RifiutaDopoIlTaglio(c.rifiutate);
        this->proxy.RitardaIlCommit(-1);
        const EsitoRun e = this->esporta();
        // A COMMIT held back lands only now, once the run has decided, unless its session was ended first.
        if (c.taglio == Taglio::CommitInRitardo)
            this->proxy.RilasciaIlCommit();
        this->proxy.Riapri();
        EXPECT_EQ(this->proxy.Tagli(), tagli + 1);
        EXPECT_EQ(int(e.stato), int(c.stato)) << this->port.dump().toStdString();
        EXPECT_TRUE(this->port.saw(c.stato == EsitoRun::Stato::Concluso ? "" : "#", c.detto))
            << this->port.dump().toStdString();
        EXPECT_EQ(this->port.count("#") + this->port.count("!"), c.stato == EsitoRun::Stato::Concluso ? 0 : 1)
            << this->port.dump().toStdString();
        // In the program's words: the driver's text goes to the log only.
        EXPECT_FALSE(this->port.dump().contains("QODBC")) << this->port.dump().toStdString();
        if (c.file.value(0).startsWith("ERRORE_IN_SPEDIZIONE_")) {
            EXPECT_TRUE(this->port.saw("#", Ritirato)) << this->port.dump().toStdString();
        }
        EXPECT_EQ(QDir(this->cartellaUscita()).entryList(QDir::Files, QDir::Name), c.file);
        const QString stato = QString(c.stati).left(3), numero = QString(c.stati).mid(3);
        EXPECT_EQ(this->righeQuery("select concat(" + letture_spedizione::StatoVisto() +
                                   ", numero_invio) from letture order by sequenza"),
                  QStringList(3, stato + numero));
        EXPECT_EQ(giornali().size(), *c.ripresa ? 1 : 0);

        // The next run finishes what the journal names, tells which file, and ships nothing twice.
        this->port.clear();
        const EsitoRun dopo = this->esporta();
        if (*c.ripresa) {
            EXPECT_TRUE(
                this->port.saw("!", QString("Spedizione interrotta del file ") + this->uscita() + " " + c.ripresa))
                << this->port.dump().toStdString();
            EXPECT_EQ(int(dopo.stato), int(EsitoRun::Stato::NessunFile)) << this->port.dump().toStdString();
            EXPECT_FALSE(this->port.saw("", "Spedizione conclusa con successo")) << this->port.dump().toStdString();
        }
        EXPECT_TRUE(giornali().isEmpty());
        EXPECT_EQ(this->righeQuery("select concat(stato, numero_invio) from letture order by sequenza"),
                  QStringList(3, "SPE1"));
        EXPECT_EQ(this->scalar(this->siteDb(), "select count(*) from trasporto_dati"), "3");
        EXPECT_EQ(this->scalar(this->siteDb(), "select caricofile_numero_invio from caricofile"), "1");
        EXPECT_EQ(this->leggi(this->uscita()), QByteArray("00010020240301\r\n00010120240302\r\n00010220240303\r\n"));
    }
};

using SpedizioneCollegamentoPerso = ProveSpedizione<zt::ConProxy<zt::EsportazioneProva>>;

TEST_F(SpedizioneCollegamentoPerso, UnCommitSenzaRispostaNonRitiraIlFileDiLettureSpedite)
{
    const Caso casi[] = {
        {"registrato",
         Taglio::DopoIlCommit,
         false,
         EsitoRun::Stato::Concluso,
         {"F.TXT"},
         "SPE1",
         "Spedizione conclusa con successo",
         ""},
        {"mai arrivato",
         Taglio::InveceDelCommit,
         false,
         EsitoRun::Stato::Interrotto,
         {"ERRORE_IN_SPEDIZIONE_F.TXT"},
         "LET0",
         NonRegistrata,
         ""},
        {"registrato, poi il server non risponde",
         Taglio::DopoIlCommit,
         true,
         EsitoRun::Stato::Interrotto,
         {"F.TXT"},
         "SPE1",
         Incerto,
         "completata: le sue 3 letture risultavano già spedite con l'invio 1"},
        {"mai arrivato, poi il server non risponde",
         Taglio::InveceDelCommit,
         true,
         EsitoRun::Stato::Interrotto,
         {"F.TXT"},
         "SEL0",
         Incerto,
         "completata: 3 letture segnate come spedite con l'invio 1"},
    };
    for (const Caso &c : casi)
        prova(c);
}

// On a cluster the program, its link to the first node cut at the COMMIT, goes on through the second:
// there the readings' marks are seen once the cluster has applied what it certified, and a marking not
// seen is taken as not done only once the first node, reached again, shows the old session ended; when
// it cannot be reached the file stays in place with its journal, for the next run.
using SpedizioneCommitSuUnAltroNodo = ProveSpedizione<zt::ConProxySuNodi<zt::EsportazioneProva>>;

TEST_F(SpedizioneCommitSuUnAltroNodo, SiDecideDaCioCheIlClusterHaRegistrato)
{
    const int attesa = std::exchange(MySql::AttesaSessioneMs, AttesaSessioneProvaMs);
    const Caso casi[] = {
        {"registrato, il primo nodo risponde",
         Taglio::DopoIlCommit,
         false,
         EsitoRun::Stato::Concluso,
         {"F.TXT"},
         "SPE1",
         "Spedizione conclusa con successo",
         "",
         1},
        {"registrato, il primo nodo non risponde",
         Taglio::DopoIlCommit,
         true,
         EsitoRun::Stato::Concluso,
         {"F.TXT"},
         "SPE1",
         "Spedizione conclusa con successo",
         ""},
        {"mai arrivato, il primo nodo risponde",
         Taglio::InveceDelCommit,
         false,
         EsitoRun::Stato::Interrotto,
         {"ERRORE_IN_SPEDIZIONE_F.TXT"},
         "LET0",
         NonRegistrata,
         "",
         1},
        {"in ritardo, il primo nodo risponde",
         Taglio::CommitInRitardo,
         false,
         EsitoRun::Stato::Interrotto,
         {"ERRORE_IN_SPEDIZIONE_F.TXT"},
         "LET0",
         NonRegistrata,
         "",
         1},
        {"in ritardo, il primo nodo non risponde",
         Taglio::CommitInRitardo,
         true,
         EsitoRun::Stato::Interrotto,
         {"F.TXT"},
         "SPE1",
         Incerto,
         "completata: le sue 3 letture risultavano già spedite con l'invio 1"},
    };
    for (const Caso &c : casi)
        prova(c);
    MySql::AttesaSessioneMs = attesa;
}

// The completion of a journal at the next start, its own COMMIT's answer lost: the readings it marked
// tell that it went through; the shipment is completed, told once, and its journal goes.
TEST_F(SpedizioneCollegamentoPerso, IlCompletamentoDiUnGiornaleSenzaRispostaEFatto)
{
    letture({"01/03/2024", "02/03/2024", "03/03/2024"});
    proxy.TagliaAlCommit("update letture set stato='SPE'", Taglio::InveceDelCommit, true);
    esporta();
    proxy.Riapri();
    ASSERT_EQ(giornali().size(), 1);
    proxy.TagliaAlCommit("update letture set stato='SPE'", Taglio::DopoIlCommit);
    QStringList descrizioni;
    EXPECT_TRUE(esportazione::RipristinaSpedizioniInterrotte(main_prg::DirOUT, &descrizioni));
    EXPECT_EQ(proxy.Tagli(), 2);
    ASSERT_EQ(descrizioni.size(), 1);
    EXPECT_TRUE(descrizioni[0].contains("completata: 3 letture segnate come spedite con l'invio 1"))
        << descrizioni[0].toStdString();
    EXPECT_TRUE(giornali().isEmpty());
    EXPECT_EQ(righeQuery("select concat(stato, numero_invio) from letture order by sequenza"), QStringList(3, "SPE1"));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati"), "3");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "0");
}

} // namespace
