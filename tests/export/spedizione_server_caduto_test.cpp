// The database server killed (SIGKILL) while a result file is written or put in place, then started
// again: the run says once that the server does not answer (and, after the publication, that the file
// was withdrawn), nothing is shipped, and the next run, once the server is back, ships every reading once.

#include "export/FixtureEsportazione.h"
#include "export/frm_OUT.h"
#include "export/run/Spedizione_InCorso.h"
#include "platform/gui/FlexGrid.h"
#include "support/ServerProprio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

using esportazione::EsitoRun;

class SpedizioneServerCaduto : public zt::SuServerProprio<zt::EsportazioneProva> {
protected:
    void TearDown() override
    {
        esportazione::PassoSpedizione = {};
        if (!server().vivo())
            riavviaServer();
        SuServerProprio::TearDown();
    }
};

TEST_F(SpedizioneServerCaduto, IlServerCheCadeNonSpedisceNullaEPoiSiRiprende)
{
    const struct {
        const char *caso;
        bool dopoLaPubblicazione;
        QStringList messaggi;
        QStringList rimasti; // files in the client folder once the run stopped
    } casi[] = {
        {"durante le letture",
         false,
         {"si è fermata alla fase 44.\r\nNessuna lettura del file F.TXT è stata segnata come spedita"},
         {}},
        {"dopo la pubblicazione",
         true,
         {"è stato ritirato come " + cartellaUscita() + "ERRORE_IN_SPEDIZIONE_F.TXT e NON va inviato all'ente",
          "Nessuna lettura del file F.TXT è stata segnata come spedita"},
         {"ERRORE_IN_SPEDIZIONE_F.TXT"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        exec(siteDb(), "delete from trasporto_dati");
        QDir(main_prg::DirOUT).removeRecursively();
        letture({"01/03/2024", "02/03/2024", "03/03/2024"});
        esportazione::Finestra f;
        const auto uccidi = [this] { ASSERT_TRUE(server().uccidi()); };
        if (c.dopoLaPubblicazione)
            esportazione::PassoSpedizione = [uccidi](const char *passo) {
                if (QByteArray(passo) == "pubblicato")
                    uccidi();
            };
        else
            f.avanzamento = [uccidi](qint64 posizione, qint64 totale) {
                if (posizione == totale && totale == 3)
                    uccidi();
            };
        port.clear();
        MySql::UltimoErrore = "[1146] un errore di prima"; // never the reason of this stop
        const EsitoRun e = esporta(f);
        esportazione::PassoSpedizione = {};
        EXPECT_FALSE(port.saw("#", "un errore di prima")) << port.dump().toStdString();
        EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
        // One message for the outage, in the program's words.
        EXPECT_EQ(port.count("#") + port.count("!"), 1) << port.dump().toStdString();
        EXPECT_TRUE(port.lastMessageText().startsWith("Il server del database non risponde: "))
            << port.dump().toStdString();
        for (const QString &m : c.messaggi)
            EXPECT_TRUE(port.saw("#", m)) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "Spedizione conclusa con successo"));
        EXPECT_EQ(QDir(cartellaUscita()).entryList(QDir::Files, QDir::Name), c.rimasti);
        EXPECT_TRUE(QDir(main_prg::DirIN + "QUERIES").entryList(QDir::Files).isEmpty());

        ASSERT_TRUE(riavviaServer()) << server().errore().toStdString();
        EXPECT_EQ(stati(), (QStringList{"SEL", "SEL", "SEL"}));
        EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati"), "0");
        EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_invio from caricofile"), "0");

        // The program finds the server again by itself.
        port.clear();
        EXPECT_EQ(int(esporta().stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        EXPECT_EQ(leggi(uscita()), QByteArray("00010020240301\r\n00010120240302\r\n00010220240303\r\n"));
        EXPECT_EQ(righeQuery("select concat(stato, numero_invio) from letture order by sequenza"),
                  (QStringList{"SPE1", "SPE1", "SPE1"}));
        EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati"), "3");
    }
}

// The export window, the server killed while the run claims its readings: the run tells the outage
// once, and the window's list, read again after the run, tells nothing more of the same outage.
TEST_F(SpedizioneServerCaduto, LaFinestraDiceUnaVoltaCheIlServerNonRisponde)
{
    exec(mainDb(), "alter table lavorazione add column if not exists SEL int default 0, "
                   "add column if not exists RILEVATE int default 0");
    exec(mainDb(), "replace into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, LET) "
                   "values (58, 1, 58, 3)");
    letture({"01/03/2024", "02/03/2024", "03/03/2024"});
    main_prg::OUT_preferenze = parametri().preferenze;
    frm_OUT w;
    w.TimerApertura_Timer();
    ASSERT_EQ(w.Griglia_File->Rows(), 2);
    w.Griglia_File->selectionModel()->select(w.Griglia_File->model()->index(0, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The claim's rows wait for a lock of this test until the server is killed under them.
    ASSERT_EQ(scalar(mainDb(), "select get_lock('zt_presa_ferma', 0)"), "1");
    exec(siteDb(), "create trigger prese_ferme before insert on letture_in_spedizione for each row set "
                   "@prese_ferme = ifnull(@prese_ferme, get_lock('zt_presa_ferma', 120))");
    const auto uccisione = server().uccidiDurante("@prese_ferme");
    port.clear();
    port.answerYes();
    w.btEsporta->click();
    uccisione->wait();
    // What the window does after the run, its timers included.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1000 || w.TimerApertura->isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(port.count("#") + port.count("!"), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.lastMessageText().startsWith("Il server del database non risponde: "))
        << port.dump().toStdString();
    EXPECT_FALSE(port.dump().contains("E' impossibile collegarsi")) << port.dump().toStdString();
    ASSERT_TRUE(riavviaServer()) << server().errore().toStdString();
    exec(siteDb(), "drop trigger prese_ferme");
    EXPECT_EQ(stati(), (QStringList{"LET", "LET", "LET"}));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "0");
}

} // namespace
