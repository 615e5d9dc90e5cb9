// The COMMIT of a reservation cut by a forwarder between the program and the server
// (support/ProxyDb.h): performed with its answer lost, the reservation is done and told as done; never
// seen by the server, it failed; when nobody can tell (the server away right after), the operator is
// told to look at the load before reserving again, never that nothing was assigned.

#include "mainwindow/FixturePrenotazione.h"
#include "support/ProxyDb.h"

namespace {

using Taglio = zt::ProxyDb::Taglio;

using PrenotazioneCollegamentoPerso = zt::ConProxy<zt::PrenotazioneDbTest<zt::LettoreDbTest>>;

TEST_F(PrenotazioneCollegamentoPerso, UnCommitSenzaRispostaSiDecideDalCarico)
{
    const struct {
        const char *caso;
        Taglio taglio;
        bool serverVia;
        bool eseguita;
        const char *nelCarico, *messaggio;
    } casi[] = {
        {"registrato", Taglio::DopoIlCommit, false, true, "60", ""},
        {"mai arrivato", Taglio::InveceDelCommit, false, false, "0",
         "Non si riesce ad assegnare le letture libere della lavorazione 5 al carico "},
        {"registrato, poi il server non risponde", Taglio::DopoIlCommit, true, false, "60",
         "Il server del database non risponde: non si sa ancora se le letture libere della lavorazione 5 siano "
         "state assegnate al carico "},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        exec(siteDb(), "update letture set stato='NUL', carico=0, terminale=0");
        port.clear();
        const int tagli = proxy.Tagli();
        proxy.TagliaAlCommit("update letture set stato='RIS'", c.taglio, c.serverVia);
        const carichi::EsitoPrenotazione e = carichi::Riserva(prenotazione("LAVORAZIONE"));
        proxy.Riapri();
        EXPECT_EQ(proxy.Tagli(), tagli + 1);
        EXPECT_EQ(e.eseguita, c.eseguita) << port.dump().toStdString();
        EXPECT_EQ(nelCarico(), c.nelCarico);
        if (c.eseguita) {
            EXPECT_EQ(e.riservate, 60);
            EXPECT_EQ(port.count("#") + port.count("!"), 0) << port.dump().toStdString();
        } else {
            EXPECT_EQ(port.count("#") + port.count("!"), 1) << port.dump().toStdString();
            EXPECT_TRUE(port.saw("#", c.messaggio + carico_)) << port.dump().toStdString();
        }
    }
}

} // namespace
