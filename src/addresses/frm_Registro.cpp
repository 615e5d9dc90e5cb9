#include "addresses/Registro.h"

#include "addresses/frmOrdinamentoManualeUtenti.h"
#include "addresses/frm_Ordinamento_Utenti.h"
#include "platform/UiPort.h"

namespace registro {

void indirizzi()
{
    ui::registerWindow("frm_Ordinamento_Utenti",
                       [] { return new frm_Ordinamento_Utenti(ordinamento::Finestra::Comuni); });
    ui::registerWindow("frm_Ordinamento_Utenti_da_zonalibro",
                       [] { return new frm_Ordinamento_Utenti(ordinamento::Finestra::ZoneLibri); });
    ui::registerWindow("frmOrdinamentoManualeUtenti", [] { return new frmOrdinamentoManualeUtenti; });
}

} // namespace registro
