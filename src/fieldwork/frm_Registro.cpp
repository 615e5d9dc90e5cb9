#include "fieldwork/Registro.h"

#include "fieldwork/frm_AnalisiCensimentiSvolti.h"
#include "fieldwork/frm_Censimenti.h"
#include "fieldwork/frm_KQ.h"
#include "fieldwork/frm_Ripassi.h"
#include "fieldwork/frm_VisualizzaCensimenti.h"
#include "fieldwork/frm_controlli_energia_QV.h"
#include "platform/UiPort.h"

namespace registro {

void campo()
{
    ui::registerWindow("frm_AnalisiCensimentiSvolti", [] { return new frm_AnalisiCensimentiSvolti; });
    ui::registerWindow("frm_Censimenti", [] { return new frm_Censimenti; });
    ui::registerWindow("frm_KQ", [] { return new frm_KQ; });
    ui::registerWindow("frm_Ripassi", [] { return new frm_Ripassi; });
    ui::registerWindow("frm_VisualizzaCensimenti", [] { return new frm_VisualizzaCensimenti; });
    ui::registerWindow("frm_controlli_energia_QV", [] { return new frm_controlli_energia_QV; });
}

} // namespace registro
