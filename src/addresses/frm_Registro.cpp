/*
 * Ties window names to functions that build the windows, so that a window can be asked for by
 * name. Each function creates a new window without a parent.
 */
#include "addresses/Registro.h"

#include "addresses/frmOrdinamentoManualeUtenti.h"
#include "addresses/frmStradarioBOVINTAEnergia.h"
#include "addresses/frm_NormalizzaLocalita.h"
#include "addresses/frm_Ordinamento_Utenti.h"
#include "addresses/frm_UniformaAnagrafiche.h"
#include "platform/UiPort.h"

namespace registro {

void indirizzi()
{
    // One class serves two names; the kind passed to the constructor makes it the municipality
    // window or the zone and book one.
    ui::registerWindow("frm_Ordinamento_Utenti",
                       [] { return new frm_Ordinamento_Utenti(ordinamento::Finestra::Comuni); });
    ui::registerWindow("frm_Ordinamento_Utenti_da_zonalibro",
                       [] { return new frm_Ordinamento_Utenti(ordinamento::Finestra::ZoneLibri); });
    ui::registerWindow("frmOrdinamentoManualeUtenti", [] { return new frmOrdinamentoManualeUtenti; });
    ui::registerWindow("frmStradarioBOVINTAEnergia", [] { return new frmStradarioBOVINTAEnergia; });
    ui::registerWindow("frm_UniformaAnagrafiche", [] { return new frm_UniformaAnagrafiche; });
    ui::registerWindow("frm_NormalizzaLocalita", [] { return new frm_NormalizzaLocalita; });
}

} // namespace registro
