#pragma once
// The main window as the tests start it: started, its opening timer stopped so that no start-up
// step runs behind the test, and the work-order list read.

#include "mainwindow/frm_main.h"

#include <QTimer>
#include <memory>

namespace zt {

inline std::unique_ptr<frm_main> FinestraPrincipaleAperta()
{
    auto w = std::make_unique<frm_main>();
    w->PARTENZA_DEL_SISTEMA();
    w->timer_apertura->stop();
    w->APRI_LISTA_LAVORAZIONI({}, {}, {});
    return w;
}

} // namespace zt
