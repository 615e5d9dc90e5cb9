#pragma once
// The notice rules' tests: the client's one meter place (id 4, "CANT", client 9) and the notice
// outcomes of readings 1 and 2 of work order 77.

#include "import/FixtureLettore.h"
#include "shared/tables/Fuzioni_Tabelle.h"

class PreavvisiDbTest : public zt::LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        exec(siteDb(), "delete from esito_preavvisi");
        Fuzioni::TabellaLocazioni = {};
        Fuzioni::TabellaLocazioni[1].id = 4;
        Fuzioni::TabellaLocazioni[1].codice = "CANT";
        Fuzioni::TabellaLocazioni[1].ente_id = 9;
        Fuzioni::TabellaLocazioni[0].codice = "1";
    }
    // The outcome rows of readings 1 and 2, with their effective date and time as stored.
    void EsitiDelleLetture(const char *effettiva1, const char *effettiva2)
    {
        exec(siteDb(), QString("insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, "
                               "response_id, data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, "
                               "dettaglio_preavviso) values (77, 1, 9, '', '', '', '', '', '%1', '', '', ''), "
                               "(77, 2, 9, '', '', '', '', '', '%2', '', '', '')")
                           .arg(effettiva1, effettiva2));
    }
};
