#include "shared/Registro.h"

#include "platform/UiPort.h"
#include "shared/frm_Codifiche.h"
#include "shared/frm_Settings.h"
#include "startup/frm_autostart.h"

#include <QApplication>

namespace registro {

void base()
{
    ui::registerWindow("frm_Settings", [] { return new frm_Settings(QApplication::activeWindow()); });
    ui::registerWindow("frm_Codifiche", [] { return new frm_Codifiche(QApplication::activeWindow()); });
    // The splash window opens the configuration screen when a start-up phase needs it.
    frm_autostart::ApriConfigurazione = &frm_Settings::Mostra;
}

} // namespace registro
