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

namespace {
// Until the program's one list of area registrations exists, the area registers itself when the
// windows library loads, as the other areas do today.
const bool registrata = (registro::esportazione(), true);
} // namespace
