#include "tools/Registro.h"

#include "platform/UiPort.h"
#include "tools/Segnalazioni_Selezionate.h"
#include "tools/frm_Funzioni_Speciali.h"
#include "tools/service/frm_FunzioniDiServizio.h"

#include <QApplication>

namespace registro {

void strumenti()
{
    // The main window opens the console by name, or calls one of its commands directly.
    ui::registerWindow("frm_Funzioni_Speciali", [] { return new frm_Funzioni_Speciali(QApplication::activeWindow()); });
    ui::registerWindow("frm_FunzioniDiServizio",
                       [] { return new frm_FunzioniDiServizio(QApplication::activeWindow()); });
    funzioni_speciali::RegistraCambiSegnalazione();
}

} // namespace registro
