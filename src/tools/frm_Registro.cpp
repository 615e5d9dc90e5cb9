#include "tools/Registro.h"

#include "platform/UiPort.h"
#include "tools/Segnalazioni_Selezionate.h"
#include "tools/frm_Funzioni_Speciali.h"

#include <QApplication>

namespace registro {

void strumenti()
{
    // The main window opens the console by name, or calls one of its commands directly.
    ui::registerWindow("frm_Funzioni_Speciali", [] { return new frm_Funzioni_Speciali(QApplication::activeWindow()); });
    funzioni_speciali::RegistraCambiSegnalazione();
}

} // namespace registro
