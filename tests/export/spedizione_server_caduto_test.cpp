// The database server killed (SIGKILL) while a result file is written or put in place, then started
// again: the run says once that the server does not answer (and, after the publication, that the file
// was withdrawn), nothing is shipped, and the next run, once the server is back, ships every reading once.

#include "export/FixtureEsportazione.h"
#include "export/run/Spedizione_InCorso.h"
#include "support/ServerProprio.h"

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

} // namespace
