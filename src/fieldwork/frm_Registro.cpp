#include "fieldwork/Registro.h"

#include "fieldwork/frm_Censimenti.h"
#include "fieldwork/frm_controlli_energia_QV.h"
#include "platform/UiPort.h"

namespace registro {

void campo()
{
    ui::registerWindow("frm_Censimenti", [] { return new frm_Censimenti; });
    ui::registerWindow("frm_controlli_energia_QV", [] { return new frm_controlli_energia_QV; });
}

} // namespace registro
