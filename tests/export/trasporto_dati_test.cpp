// The shipped readings' data carried over to later work orders: the rows of the readings shipped
// replace their supply points' rows of the same client, and no other row, each pointing at its reading.

#include "export/FixtureEsportazione.h"
#include "export/run/Selezione_Letture.h"
#include "export/run/Trasporto_Dati.h"

namespace {

class TrasportoDati : public zt::EsportazioneDbTest {};

TEST_F(TrasportoDati, LeLettureSpediteSostituisconoIRigheDeiLoroPunti)
{
    const struct {
        const char *azienda;
        bool perPdp; // the contract matches supply points by `pdp`
    } casi[] = {{"PROVA", false}, {"MULVO", false}, {"PROVA", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.azienda) + (c.perPdp ? " pdp" : " pdr"));
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from trasporto_dati");
        Fuzioni::RecordAppalto &a = contratto(12, "ENTE DI PROVA");
        a.flag_gestione_pdp = c.perPdp;
        const QString punto = c.perPdp ? "pdp" : "pdr";
        // Two readings shipped (one point twice, as readings sharing a meter), one of another file.
        exec(siteDb(),
             "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, "
             "codice_ente, " +
                 punto +
                 ", lettura) values (58, 58, 7, 12, 1, 'SEL', 90, '1001', '11'), (58, 58, 7, 12, 2, 'SEL', "
                 "90, '1001', '12'), (58, 58, 7, 12, 3, 'SEL', 90, '1002', '13'), (58, 58, 8, 12, 4, 'SEL', 90, "
                 "'1003', '14')");
        // Earlier rows: a point shipped now, one not shipped now, the same point of another client.
        exec(siteDb(),
             "insert into trasporto_dati (codice_ente, " + punto +
                 ", lettura) values (90, '1001', 'vecchia'), (90, '1003', 'resta'), (91, '1001', 'altro ente')");
        ASSERT_TRUE(esportazione::SalvaTrasportoDati(esportazione::CondizioneSpe(58, 7), 58, 12, c.azienda));
        EXPECT_EQ(righeQuery("select concat(codice_ente, ' ', " + punto +
                             ", ' ', lettura) from trasporto_dati order "
                             "by codice_ente, " +
                             punto + ", lettura"),
                  (QStringList{"90 1001 11", "90 1001 12", "90 1002 13", "90 1003 resta", "91 1001 altro ente"}));
        // Each new row points at its shipped reading, where a reader of the whole row finds the rest.
        EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati t join letture l on l.id = t.id_lettura and "
                                   "l.lettura = t.lettura and l.codice_ente = t.codice_ente"),
                  "3");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from spedizione_letture"), "0");
    }
}

} // namespace
