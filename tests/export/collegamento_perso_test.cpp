// The COMMIT of a result file's transaction (its readings marked shipped once the file is in place)
// cut by a forwarder between the program and the server (support/ProxyDb.h). Performed with its answer
// lost, the file is shipped; never seen by the server, the file is withdrawn; when nobody can tell (the
// server away right after), the file stays in place with its journal and the next run finishes the
// shipment by what the server kept, telling the operator which file it was. Never a delivered file
// withdrawn whose readings stayed shipped, never a reading shipped twice.

#include "export/FixtureEsportazione.h"
#include "export/run/Spedizione_InCorso.h"
#include "support/ProxyDb.h"

namespace {

using esportazione::EsitoRun;
using Taglio = zt::ProxyDb::Taglio;

class SpedizioneCollegamentoPerso : public zt::ConProxy<zt::EsportazioneProva> {
protected:
    QStringList giornali()
    {
        return QDir(main_prg::DirIN + "QUERIES").entryList({"SPEDIZIONE_IN_CORSO_*.ini"}, QDir::Files);
    }
};

TEST_F(SpedizioneCollegamentoPerso, UnCommitSenzaRispostaNonRitiraIlFileDiLettureSpedite)
{
    const struct {
        const char *caso;
        Taglio taglio;
        bool serverVia;
        EsitoRun::Stato stato;
        QStringList file;    // in the client folder once the run is over
        const char *stati;   // of the readings, as every reader sees them
        const char *detto;   // the run's message
        const char *ripresa; // the next run's message about the journal ("" none)
    } casi[] = {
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
         "e NON va inviato all'ente",
         ""},
        {"registrato, poi il server non risponde",
         Taglio::DopoIlCommit,
         true,
         EsitoRun::Stato::Interrotto,
         {"F.TXT"},
         "SPE1",
         "è al suo posto, ma non si sa ancora se le sue letture siano state segnate come spedite",
         "completata: le sue 3 letture risultavano già spedite con l'invio 1"},
        {"mai arrivato, poi il server non risponde",
         Taglio::InveceDelCommit,
         true,
         EsitoRun::Stato::Interrotto,
         {"F.TXT"},
         "SEL0",
         "è al suo posto, ma non si sa ancora se le sue letture siano state segnate come spedite",
         "completata: 3 letture segnate come spedite con l'invio 1"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        for (const char *t : {"letture", "caricofile", "trasporto_dati", "letture_in_spedizione"})
            exec(siteDb(), QString("delete from ") + t);
        QDir(main_prg::DirOUT).removeRecursively();
        letture({"01/03/2024", "02/03/2024", "03/03/2024"});
        port.clear();
        const int tagli = proxy.Tagli();
        proxy.TagliaAlCommit("update letture set stato='SPE'", c.taglio, c.serverVia);
        const EsitoRun e = esporta();
        proxy.Riapri();
        EXPECT_EQ(proxy.Tagli(), tagli + 1);
        EXPECT_EQ(int(e.stato), int(c.stato)) << port.dump().toStdString();
        EXPECT_TRUE(port.saw(c.stato == EsitoRun::Stato::Concluso ? "" : "#", c.detto)) << port.dump().toStdString();
        EXPECT_EQ(port.count("#") + port.count("!"), c.stato == EsitoRun::Stato::Concluso ? 0 : 1)
            << port.dump().toStdString();
        EXPECT_EQ(QDir(cartellaUscita()).entryList(QDir::Files, QDir::Name), c.file);
        const QString stato = QString(c.stati).left(3), numero = QString(c.stati).mid(3);
        EXPECT_EQ(righeQuery("select concat(" + letture_spedizione::StatoVisto() +
                             ", numero_invio) from letture order by sequenza"),
                  QStringList(3, stato + numero));
        EXPECT_EQ(giornali().size(), c.serverVia ? 1 : 0);

        // The next run finishes what the journal names, tells which file, and ships nothing twice.
        port.clear();
        const EsitoRun dopo = esporta();
        if (*c.ripresa) {
            EXPECT_TRUE(port.saw("!", QString("Spedizione interrotta del file ") + uscita() + " " + c.ripresa))
                << port.dump().toStdString();
            EXPECT_EQ(int(dopo.stato), int(EsitoRun::Stato::NessunFile)) << port.dump().toStdString();
            EXPECT_FALSE(port.saw("", "Spedizione conclusa con successo")) << port.dump().toStdString();
        }
        EXPECT_TRUE(giornali().isEmpty());
        EXPECT_EQ(righeQuery("select concat(stato, numero_invio) from letture order by sequenza"),
                  QStringList(3, "SPE1"));
        EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati"), "3");
        EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_invio from caricofile"), "1");
        EXPECT_EQ(leggi(uscita()), QByteArray("00010020240301\r\n00010120240302\r\n00010220240303\r\n"));
    }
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
