// The cluster node the program works on killed (SIGKILL) while a result file is written or put in
// place: the run goes on through another node or stops with nothing shipped, and in the end every
// reading is shipped once. Runs on a cluster of its own, under scripts/test --cluster.

#include "export/FixtureEsportazione.h"
#include "export/run/Spedizione_InCorso.h"
#include "support/ClusterProprio.h"

namespace {

using esportazione::EsitoRun;

class SpedizioneNodoCaduto : public zt::SuClusterProprio<zt::EsportazioneProva> {
protected:
    void TearDown() override
    {
        esportazione::PassoSpedizione = {};
        SuClusterProprio::TearDown();
    }
};

TEST_F(SpedizioneNodoCaduto, OgniLetturaVieneSpeditaUnaVoltaPassandoPerUnAltroNodo)
{
    for (const bool dopoLaPubblicazione : {false, true}) {
        SCOPED_TRACE(dopoLaPubblicazione ? "dopo la pubblicazione" : "durante le letture");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        exec(siteDb(), "delete from trasporto_dati");
        QDir(main_prg::DirOUT).removeRecursively();
        letture({"01/03/2024", "02/03/2024", "03/03/2024"});
        esportazione::Finestra f;
        const auto uccidi = [this] { ASSERT_TRUE(cluster().uccidiNodoDi(MySql::Connessione(1))); };
        if (dopoLaPubblicazione)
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
        const EsitoRun e = esporta(f);
        esportazione::PassoSpedizione = {};
        ASSERT_TRUE(cluster().riavviaUccisi());
        dbs()->forgetConnections();
        if (e.stato != EsitoRun::Stato::Concluso) {
            // Stopped: nothing of it shipped, and the next run ships it all. Whether the run could
            // let its readings go (LET) depends on the node that answered after the kill; still
            // taken (SEL) they go to the next run as well.
            const QStringList s = stati();
            EXPECT_TRUE(s == (QStringList{"LET", "LET", "LET"}) || s == (QStringList{"SEL", "SEL", "SEL"}))
                << s.join('|').toStdString() << port.dump().toStdString();
            EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati"), "0");
            EXPECT_FALSE(QFileInfo::exists(uscita()));
            port.clear();
            EXPECT_EQ(int(esporta().stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        }
        EXPECT_EQ(leggi(uscita()), QByteArray("00010020240301\r\n00010120240302\r\n00010220240303\r\n"));
        EXPECT_EQ(righeQuery("select concat(stato, numero_invio) from letture order by sequenza"),
                  (QStringList{"SPE1", "SPE1", "SPE1"}));
        EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati"), "3");
    }
}

} // namespace
