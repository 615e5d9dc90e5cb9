// The COMMIT of a reservation cut by a forwarder between the program and the server
// (support/ProxyDb.h): performed with its answer lost, the reservation is done and told as done; never
// seen by the server, it failed; when nobody can tell (the server away right after), the operator is
// told to look at the load before reserving again, never that nothing was assigned.

#include "mainwindow/FixturePrenotazione.h"
#include "startup/MySql_Incerto.h"
#include "support/ProxyDb.h"

#include <utility>

namespace {

using Taglio = zt::ProxyDb::Taglio;
// How long the program, moved to another node, looks for the first node's old session: time enough
// to reach it again and see the session end, however loaded the machine.
constexpr int AttesaSessioneProvaMs = 8000;

struct Caso {
    const char *caso;
    Taglio taglio;
    bool serverVia;
    bool eseguita;
    const char *nelCarico, *messaggio;
    int rifiutate = 0;      // connections the forwarder refuses after the cut: the program moves to another node
    const char *anche = ""; // what the message says after the load
};

// A COMMIT lost and found not performed, as the operator is told it.
const char *const NonRegistrata = ": il collegamento con il server del database si è interrotto durante la conferma "
                                  "dell'assegnazione e, ricollegato, il programma ha trovato che il server non l'ha "
                                  "registrata: nessuna lettura è stata assegnata";

template <class Base> class ProvePrenotazione : public Base {
protected:
    // One reservation of work order 5's free readings whose COMMIT the forwarder cuts as `c` says.
    void prova(const Caso &c)
    {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(this->instrada());
        this->exec(this->siteDb(), "update letture set stato='NUL', carico=0, terminale=0");
        this->port.clear();
        const int tagli = this->proxy.Tagli();
        this->proxy.TagliaAlCommit("update letture set stato='RIS'", c.taglio, c.serverVia);
        this->proxy.RifiutaDopoIlTaglio(c.rifiutate);
        this->proxy.RitardaIlCommit(-1);
        const carichi::EsitoPrenotazione e = carichi::Riserva(this->prenotazione("LAVORAZIONE"));
        // A COMMIT held back lands only now, once the run has decided, unless its session was ended first.
        if (c.taglio == Taglio::CommitInRitardo)
            this->proxy.RilasciaIlCommit();
        this->proxy.Riapri();
        EXPECT_EQ(this->proxy.Tagli(), tagli + 1);
        EXPECT_EQ(e.eseguita, c.eseguita) << this->port.dump().toStdString();
        EXPECT_EQ(this->nelCarico(), c.nelCarico);
        if (c.eseguita) {
            EXPECT_EQ(e.riservate, 60);
            EXPECT_EQ(this->port.count("#") + this->port.count("!"), 0) << this->port.dump().toStdString();
        } else {
            EXPECT_EQ(this->port.count("#") + this->port.count("!"), 1) << this->port.dump().toStdString();
            EXPECT_TRUE(this->port.saw("#", c.messaggio + this->carico_ + c.anche)) << this->port.dump().toStdString();
            // In the program's words: the driver's text goes to the log only.
            EXPECT_FALSE(this->port.lastMessageText().contains("QODBC")) << this->port.dump().toStdString();
        }
    }
};

using PrenotazioneCollegamentoPerso = ProvePrenotazione<zt::ConProxy<zt::PrenotazioneDbTest<zt::LettoreDbTest>>>;

TEST_F(PrenotazioneCollegamentoPerso, UnCommitSenzaRispostaSiDecideDalCarico)
{
    const Caso casi[] = {
        {"registrato", Taglio::DopoIlCommit, false, true, "60", ""},
        {"mai arrivato", Taglio::InveceDelCommit, false, false, "0",
         "Non si riesce ad assegnare le letture libere della lavorazione 5 al carico ", 0, NonRegistrata},
        {"registrato, poi il server non risponde", Taglio::DopoIlCommit, true, false, "60",
         "Il server del database non risponde: non si sa ancora se le letture libere della lavorazione 5 siano "
         "state assegnate al carico "},
    };
    for (const Caso &c : casi)
        prova(c);
}

// The reservation refused at its commit for another workstation's, and given up: the operator is told
// so, not that the database failed.
TEST_F(PrenotazioneCollegamentoPerso, UnConflittoConUnAltraPostazioneSiDiceComeTale)
{
    const int tentativi = std::exchange(MySql::TentativiConflitto, 0);
    proxy.RispondiConErrore("update letture set stato='RIS'", 1213, "40001",
                            "Deadlock found when trying to get lock; try restarting transaction");
    const carichi::EsitoPrenotazione e = carichi::Riserva(prenotazione("LAVORAZIONE"));
    MySql::TentativiConflitto = tentativi;
    EXPECT_FALSE(e.eseguita);
    EXPECT_EQ(nelCarico(), "0");
    EXPECT_EQ(port.count("#") + port.count("!"), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "Non si riesce ad assegnare le letture libere della lavorazione 5 al carico " + carico_ +
                                  ": un'altra postazione stava assegnando le stesse letture nello stesso momento"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.lastMessageText().contains("Deadlock")) << port.dump().toStdString();
}

// On a cluster the program, its link to the first node cut at the COMMIT, goes on through the second:
// the reservation seen in the load there is done; one not seen is not done only once the first node,
// reached again, shows the old session ended, and otherwise the operator is told to look at the load.
using PrenotazioneCommitSuUnAltroNodo =
    ProvePrenotazione<zt::ConProxySuNodi<zt::PrenotazioneDbTest<zt::LettoreDbTest>>>;

TEST_F(PrenotazioneCommitSuUnAltroNodo, SiDecideDaCioCheIlClusterHaRegistrato)
{
    const int attesa = std::exchange(MySql::AttesaSessioneMs, AttesaSessioneProvaMs);
    const Caso casi[] = {
        {"registrato, il primo nodo risponde", Taglio::DopoIlCommit, false, true, "60", "", 1},
        {"registrato, il primo nodo non risponde", Taglio::DopoIlCommit, true, true, "60", ""},
        {"in ritardo, il primo nodo risponde", Taglio::CommitInRitardo, false, false, "0",
         "Non si riesce ad assegnare le letture libere della lavorazione 5 al carico ", 1, NonRegistrata},
        {"in ritardo, il primo nodo non risponde", Taglio::CommitInRitardo, true, false, "60",
         "Attenzione! Non si sa ancora se le letture libere della lavorazione 5 siano state assegnate al carico "},
    };
    for (const Caso &c : casi)
        prova(c);
    MySql::AttesaSessioneMs = attesa;
}

} // namespace
