/*
 * Registers the reader windows by name, each with a function that creates the window when it is
 * run. Nothing is built at registration, so letturisti() has to run before one of these names is
 * opened.
 */
#include "readers/Registro.h"

#include "platform/UiPort.h"
#include "readers/frm_Attrezzature.h"
#include "readers/frm_Letturisti.h"
#include "readers/frm_Utilizzatori_Gestione.h"
#include "readers/frm_compensi_letturisti.h"

#include <QApplication>

namespace registro {

namespace {

// Evaluated when a window is created, not when it is registered. With no active window it gives
// null, and the new window has no parent.
QWidget *proprietaria()
{
    return QApplication::activeWindow();
}

} // namespace

void letturisti()
{
    ui::registerWindow("frm_Letturisti", [] { return new frm_Letturisti(proprietaria()); });
    ui::registerWindow("frm_compensi_letturisti", [] { return new frm_compensi_letturisti(proprietaria()); });
    ui::registerWindow("frm_Utilizzatori_Gestione", [] { return new frm_Utilizzatori_Gestione(proprietaria()); });
    // The special-functions console opens these by installation.
    ui::registerWindow("frm_fascette_letturista", [] {
        // Form_Load runs before the window is returned, so the opener receives it already loaded.
        auto *w = new frm_fascette_letturista(proprietaria());
        w->Form_Load();
        return w;
    });
    ui::registerWindow("frm_magazzino", [] {
        auto *w = new frm_magazzino(proprietaria());
        w->Form_Load();
        return w;
    });
    ui::registerWindow("frm_contatori", [] { return new frm_contatori(proprietaria()); });
    ui::registerWindow("frm_log_zux_sap", [] { return new frm_log_zux_sap(proprietaria()); });
}

} // namespace registro
