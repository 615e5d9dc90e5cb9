#include "startup/main_prg_Avvio.h"

#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

namespace main_prg {

void InizializzaSistema()
{
    AppImpostazioni = AppWorkstation;
    ImpostazioniDaDb = false;
    NomiMesi = QString("GENNAIO,FEBBRAIO,MARZO,APRILE,MAGGIO,GIUGNO,LUGLIO,AGOSTO,SETTEMBRE,OTTOBRE,NOVEMBRE,DICEMBRE")
                   .split(',');
    // The database loader serves only the installation that verifica.txt names; a workstation
    // without a server goes through its own (empty) settings to the configuration screen.
    if (VerificaNominaInstallazioneDb()) {
        MySql::Server.clear();
        ModalitaAccesso = 1;
        ImpostazioniDaDb = true;
        CaricaImpostazioniDaDb();
    } else {
        CaricaImpostazioni();
    }
}

} // namespace main_prg
