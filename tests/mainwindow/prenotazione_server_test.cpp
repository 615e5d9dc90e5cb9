// Reserving readings while the database server dies (SIGKILL) and comes back: the reservation says
// once, in the program's words, that the server does not answer and what was being done, never that
// the load is not there; the counters of a recount the dead server cut short are true again after the
// next start or recount.

#include "mainwindow/FixturePrenotazione.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/MySql.h"
#include "support/ServerProprio.h"

using carichi::Celle;

class PrenotazioneServerCaduto : public zt::PrenotazioneDbTest<zt::SuServerProprio<zt::LettoreDbTest>> {
protected:
    // A trigger that holds the first update of `tabella` until the server is killed: it waits for a
    // lock this test holds. A pause of fixed length could end first on a loaded machine and let the
    // update through before the kill. The kill watches for `@<trigger>`.
    void aggiornamentoFermo(QSqlDatabase db, const QString &trigger, const QString &tabella)
    {
        ASSERT_EQ(scalar(mainDb(), "select get_lock('zt_aggiornamento_fermo', 0)"), "1");
        exec(db, "create trigger " + trigger + " before update on " + tabella + " for each row set @" + trigger +
                     " = ifnull(@" + trigger + ", get_lock('zt_aggiornamento_fermo', 120))");
    }

    // The counters of a work order are those of its readings.
    void conteggiVeri(int progressivo)
    {
        const QString n = QString::number(progressivo);
        EXPECT_EQ(
            scalar(mainDb(), "select concat(NULLE, '|', RIS) from lavorazione where lavorazione_progressivo=" + n),
            scalar(siteDb(), "select concat(sum(stato='NUL'), '|', sum(stato='RIS')) from letture where "
                             "progressivo=" +
                                 n));
    }
};

// The server away when the load is checked: not a load that does not exist.
TEST_F(PrenotazioneServerCaduto, AFailedCheckOfTheLoadIsAFailureNotAMissingLoad)
{
    struct Caso {
        const char *sorgente, *scelta;
    } casi[] = {{"UTENTI", "le utenze selezionate"},
                {"FILE", "le letture dei file selezionati"},
                {"LAVORAZIONE", "le letture libere della lavorazione 5"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.sorgente);
        port.clear();
        const carichi::Prenotazione p = prenotazione(c.sorgente);
        ASSERT_TRUE(server().uccidi());
        const carichi::EsitoPrenotazione e = carichi::Riserva(p);
        EXPECT_FALSE(e.ok || e.eseguita);
        EXPECT_FALSE(port.dump().contains("non esiste più")) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", "Il server del database non risponde: non si riesce a controllare il carico " +
                                      carico_ + " prima di assegnargli " + c.scelta +
                                      ": nessuna lettura è stata assegnata"))
            << port.dump().toStdString();
        // One message, without the driver's text.
        EXPECT_EQ(port.count("#") + port.count("!"), 1) << port.dump().toStdString();
        EXPECT_FALSE(port.lastMessageText().contains('[')) << port.dump().toStdString();
        ASSERT_TRUE(riavviaServer()) << server().errore().toStdString();
        EXPECT_EQ(nelCarico(), "0");
        // Once the server is back the same reservation goes through.
        port.clear();
        const carichi::EsitoPrenotazione dopo = carichi::Riserva(prenotazione(c.sorgente));
        EXPECT_TRUE(dopo.ok && dopo.eseguita) << port.dump().toStdString();
        EXPECT_NE(nelCarico(), "0");
        conteggiVeri(5);
        exec(siteDb(), "update letture set stato='NUL', carico=0, terminale=0 where carico=" + carico_);
    }
}

// The server dies while the reservation's update runs: the one message names what was being reserved.
TEST_F(PrenotazioneServerCaduto, AnUpdateCutByTheServerNamesWhatWasBeingReserved)
{
    struct Caso {
        const char *sorgente, *titolo, *testo;
    } casi[] = {
        {"LAVORAZIONE", "Errore Assegnazione letture",
         "Il server del database non risponde: non si riesce ad assegnare le letture libere della lavorazione 5 al "
         "carico "},
        {"UTENTI", "Errore Assegnazione letture",
         "Il server del database non risponde: non si riesce ad assegnare le utenze selezionate al carico "}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.sorgente);
        port.clear();
        const carichi::Prenotazione p = prenotazione(c.sorgente);
        aggiornamentoFermo(siteDb(), "letture_lente", "letture");
        const auto uccisione = server().uccidiDurante("@letture_lente");
        const carichi::EsitoPrenotazione e = carichi::Riserva(p);
        uccisione->wait();
        EXPECT_FALSE(e.eseguita);
        EXPECT_TRUE(port.saw("#", c.titolo)) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", c.testo + carico_ + ": nessuna lettura è stata assegnata"))
            << port.dump().toStdString();
        EXPECT_EQ(port.count("#") + port.count("!"), 1) << port.dump().toStdString();
        EXPECT_FALSE(port.dump().contains("le vie selezionate")) << port.dump().toStdString();
        ASSERT_TRUE(riavviaServer()) << server().errore().toStdString();
        exec(siteDb(), "drop trigger letture_lente");
        EXPECT_EQ(nelCarico(), "0");
    }
}

// The server dies while the work order is recounted after the reservation: the readings are reserved
// and the counters, wrong for now, are put right by the next start.
TEST_F(PrenotazioneServerCaduto, CountersCutShortByTheServerAreTrueAfterTheNextStart)
{
    {
        exec(mainDb(), "update lavorazione set NULLE=0, RIS=0");
        exec(siteDb(), "update letture set stato='NUL', carico=0, terminale=0 where carico=" + carico_);
        aggiornamentoFermo(mainDb(), "lavorazione_lenta", "lavorazione");
        const auto uccisione = server().uccidiDurante("@lavorazione_lenta");
        port.clear();
        const carichi::EsitoPrenotazione e = carichi::Riserva(prenotazione("LAVORAZIONE"));
        uccisione->wait();
        EXPECT_TRUE(e.eseguita);
        // Told once: the readings are in the load, the counters follow at the next start.
        EXPECT_EQ(port.count("#") + port.count("!"), 1) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", "Il server del database non risponde: le letture sono state assegnate al carico " +
                                      carico_ + ", ma i conteggi della lavorazione verranno ricalcolati"))
            << port.dump().toStdString();
        ASSERT_TRUE(riavviaServer()) << server().errore().toStdString();
        exec(mainDb(), "drop trigger lavorazione_lenta");
        EXPECT_NE(nelCarico(), "0");
        EXPECT_EQ(scalar(mainDb(), "select RIS from lavorazione where lavorazione_id=5"), "0");
        EXPECT_TRUE(main_prg::RiallineaConteggiInSospeso());
        conteggiVeri(5);
        // Nothing is left to do again.
        exec(mainDb(), "update lavorazione set RIS=0 where lavorazione_id=5");
        EXPECT_TRUE(main_prg::RiallineaConteggiInSospeso());
        EXPECT_EQ(scalar(mainDb(), "select RIS from lavorazione where lavorazione_id=5"), "0");
    }
}
