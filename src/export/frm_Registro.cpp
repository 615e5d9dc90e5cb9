#include "export/Registro.h"

#include "export/frm_OUT.h"
#include "platform/UiPort.h"

namespace registro {

void esportazione()
{
    // The main window's export command opens the window by this name.
    ui::registerWindow("frm_OUT", [] { return new frm_OUT; });
}

} // namespace registro
