// The windows of the reading editor that other areas open by name: the editor itself (opened on a
// row of the main window's readings grid, or on a reading id) and the note-code picker; and the
// console's archive tools; and the start-up's switch-off of the editor's highlights.

#include "editor/Registro.h"

#include "editor/frmCercaInTuttoArchivio.h"
#include "editor/frm_AggiuntaManualeRecordLettura.h"
#include "editor/frm_AnalisiLetture.h"
#include "editor/frm_Edita_Lettura.h"
#include "editor/frm_Modifica_Segnalazioni.h"
#include "editor/frm_Segnalazioni.h"
#include "editor/frm_ricerca_lavorazioni.h"
#include "editor/reading/Edita_Lettura_Globali.h"
#include "platform/UiPort.h"
#include "platform/WindowCheck.h"
#include "startup/Avvio.h"

#include <QApplication>

namespace registro {

void editor()
{
    ui::registerWindow("frm_Edita_Lettura", [] { return new frm_Edita_Lettura(QApplication::activeWindow()); });
    ui::registerWindow("frm_Modifica_Segnalazioni",
                       [] { return new frm_Modifica_Segnalazioni(QApplication::activeWindow()); });
    ui::registerWindow("frm_Segnalazioni", [] { return new frm_Segnalazioni(QApplication::activeWindow()); });
    ui::registerWindow("frmCercaInTuttoArchivio",
                       [] { return new frmCercaInTuttoArchivio(QApplication::activeWindow()); });
    ui::registerWindow("frm_ricerca_lavorazioni",
                       [] { return new frm_ricerca_lavorazioni(QApplication::activeWindow()); });
    ui::registerWindow("frm_AggiuntaManualeRecordLettura",
                       [] { return new frm_AggiuntaManualeRecordLettura(QApplication::activeWindow()); });
    ui::registerWindow("frm_AnalisiLetture", [] { return new frm_AnalisiLetture(QApplication::activeWindow()); });
    ui::registerOpenCheck("frm_AnalisiLetture", &frm_AnalisiLetture::ControllaApertura);
    avvio::SpegniEvidenziazioniEditor = &frm_Edita_Lettura_Stato::SpegniFiltriQuick;
}

} // namespace registro
