// Reserving readings while the database server dies (SIGKILL) and comes back: a failed statement is a
// failure that names what was being done and the server's reason, never a load that is not there, and
// the counters of a recount the dead server cut short are true again after the next start or recount.

#include "import/FixtureLettore.h"
#include "mainwindow/Carichi_Prenotazione.h"
#include "shared/Fuzioni_Appalti.h"
#include "shared/main_prg_Conteggi.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/LettureDiProva.h"
#include "support/ServerProprio.h"

using carichi::Celle;

class PrenotazioneServerCaduto : public zt::SuServerProprio<zt::LettoreDbTest> {
protected:
    void SetUp() override
    {
        SuServerProprio::SetUp();
        for (const char *t : {"letture", "caricoterminali", "caricofile"})
            exec(siteDb(), QString("delete from %1").arg(t));
        exec(mainDb(), "delete from lavorazione");
        exec(mainDb(), "drop trigger if exists lavorazione_lenta");
        exec(siteDb(), "drop trigger if exists letture_lente");
        for (int progressivo : {5, 6}) {
            zt::LavorazioneDiProva l;
            l.progressivo = progressivo;
            l.letture = 60;
            QString errore;
            ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), l, nullptr, &errore)) << errore.toStdString();
        }
        exec(siteDb(), "update letture set lavorazione_id=progressivo");
        // Counters as they stood before, that the next recount must put right.
        exec(mainDb(), "update lavorazione set NULLE=0, RIS=0");
        main_prg::LavorazioneCorrente = "5";
        main_prg::IdLavorazioneCorrente = "5";
        main_prg::AppaltoCorrente = "1";
        main_prg::Azienda = "BASE";
        Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[1];
        a = Fuzioni::RecordAppalto{};
        a.ente_nome = "ACQUE BERGAMO";
        a.ente_id = 1;
        exec(siteDb(), "insert into caricoterminali (caricoterminali_descrizione, caricoterminali_data_in, "
                       "caricoterminali_data_out, caricoterminali_lavorazione_id, caricoterminali_terminale) values "
                       "('NUOVO', '...', '...', 5, 21)");
        carico_ = scalar(siteDb(), "select max(caricoterminali_id) from caricoterminali");
    }

    carichi::Prenotazione prenotazione(const QString &sorgente)
    {
        carichi::Prenotazione p;
        p.carico = carico_;
        p.terminale = "21";
        p.sorgente = sorgente;
        p.lav = carichi::LavorazioneCorrente();
        if (sorgente == "UTENTI")
            p.righe << Celle{
                {"id", scalar(siteDb(), "select min(id) from letture where stato='NUL' and progressivo=5")},
                {"stato", "NUL"}};
        if (sorgente == "FILE")
            p.righe << Celle{{"id", "501"}, {"nul", "1"}};
        return p;
    }

    QString nelCarico() { return scalar(siteDb(), "select count(*) from letture where carico=" + carico_); }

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

    QString carico_;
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
        EXPECT_TRUE(port.saw("#", "Non si riesce a controllare il carico " + carico_ + " prima di assegnargli " +
                                      c.scelta + " [ "))
            << port.dump().toStdString();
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

// The server dies while the reservation's update runs: the message names what was being reserved.
TEST_F(PrenotazioneServerCaduto, AnUpdateCutByTheServerNamesWhatWasBeingReserved)
{
    struct Caso {
        const char *sorgente, *titolo, *testo;
    } casi[] = {
        {"LAVORAZIONE", "Errore Assegnazione letture",
         "Non si riesce ad assegnare le letture libere della lavorazione 5 al carico "},
        {"UTENTI", "Errore Assegnazione letture", "Non si riesce ad assegnare le utenze selezionate al carico "}};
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
        EXPECT_TRUE(port.saw("#", c.testo + carico_ + " [ ")) << port.dump().toStdString();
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
        const carichi::EsitoPrenotazione e = carichi::Riserva(prenotazione("LAVORAZIONE"));
        uccisione->wait();
        EXPECT_TRUE(e.eseguita);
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
