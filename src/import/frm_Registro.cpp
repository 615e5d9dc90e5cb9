// The editors of this area that menus and other windows open by name.

#include "import/frm_Config_Appalti.h"
#include "import/frm_OUT_Preferenze.h"
#include "import/frm_Riordini_utenti_da_Excel.h"
#include "import/frm_Tracciati.h"
#include "platform/UiPort.h"
#include "shared/frm_Codifiche.h"

#include <QApplication>

namespace {

template <typename Finestra> void registra(const char *nome)
{
    ui::registerWindow(nome, [] { return new Finestra(QApplication::activeWindow()); });
}

const bool registrate = [] {
    registra<frm_Config_Appalti>("frm_Config_Appalti");
    registra<frm_Tracciati>("frm_Tracciati");
    registra<frm_OUT_Preferenze>("frm_OUT_Preferenze");
    registra<frm_Riordini_utenti_da_Excel>("frm_Riordini_utenti_da_Excel");
    registra<frm_Codifiche>("frm_Codifiche");
    return true;
}();

} // namespace
