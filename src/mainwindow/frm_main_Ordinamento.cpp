// The two buttons that open the street-order windows on the work order entered, and the one of the
// client street directory, which needs none.

#include "mainwindow/Finestre.h"
#include "mainwindow/frm_main.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

namespace {

void ApriOrdinamento(const QString &finestra, const QString &avviso)
{
    if (main_prg::IdLavorazioneCorrente.isEmpty()) {
        main_prg::MostraMessaggio("!", "Lavorazione chiusa", avviso);
        return;
    }
    finestre::MostraModale(finestra);
}

} // namespace

void frm_main::btOrdinamento_Click()
{
    ApriOrdinamento("frm_Ordinamento_Utenti", "Prego aprire una lavorazione alla quale si vogliono ordinare le vie");
}

void frm_main::btOrdinaVieDaZonaLibro_Click()
{
    ApriOrdinamento("frm_Ordinamento_Utenti_da_zonalibro",
                    "Prego aprire una lavorazione alla quale si vogliono ordinare le vie per zona e libro");
}

void frm_main::BtStradario_Click()
{
    finestre::MostraModale("frmStradarioBOVINTAEnergia");
}
