// The carried-over rows stand only with their COMMIT: a COMMIT the server never saw is a failed save,
// and the rows stay as they were, on either road (straight from the readings or through the staging
// table).

#include "export/FixtureEsportazione.h"
#include "export/run/Selezione_Letture.h"
#include "export/run/Trasporto_Dati.h"
#include "support/ProxyDb.h"

namespace {

class TrasportoDatiCommit : public zt::ConProxy<zt::EsportazioneDbTest> {};

TEST_F(TrasportoDatiCommit, UnCommitRifiutatoNonSalvaNulla)
{
    for (const char *azienda : {"PROVA", "MULVO"}) {
        SCOPED_TRACE(azienda);
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from trasporto_dati");
        contratto(12, "ENTE DI PROVA");
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, "
                       "codice_ente, pdr, lettura) values (58, 58, 7, 12, 1, 'SEL', 90, '1001', '11')");
        exec(siteDb(), "insert into trasporto_dati (progressivo, sequenza, codice_ente, pdr, lettura) values "
                       "(57, 1, 90, '1001', 'prima')");
        proxy.TagliaAlCommit("insert into trasporto_dati", zt::ProxyDb::Taglio::InveceDelCommit);
        EXPECT_FALSE(esportazione::SalvaTrasportoDati(esportazione::CondizioneSpe(58, 7), 58, 12, azienda));
        EXPECT_EQ(righeQuery("select concat(progressivo, ' ', lettura) from trasporto_dati"), QStringList{"57 prima"});
    }
}

} // namespace
