/*
 * Enters the photo windows in the window registry by name and fills two hooks of the foto
 * namespace with functions that open the zoom and the quick photo. Code that calls a hook needs no
 * header of the window behind it. foto() has to run before either hook is called or a window is
 * asked for by name.
 */
#include "photos/Registro.h"

#include "photos/Foto_Rapida.h"
#include "photos/frmZoom.h"
#include "photos/frm_QuickFoto.h"
#include "photos/maintenance/frm_CambioDataFoto.h"
#include "photos/maintenance/frm_InvertiFotoTraUtenti.h"
#include "photos/photoset/frm_GeneraFotoPerEnte.h"
#include "platform/UiPort.h"
#include "platform/WindowCheck.h"

namespace registro {

void foto()
{
    ui::registerWindow("frm_QuickFoto", [] { return new frm_QuickFoto; });
    ui::registerWindow("frmZoom", [] { return new frmZoom; });
    ui::registerWindow("frm_GeneraFotoPerEnte", [] { return new frm_GeneraFotoPerEnte; });
    ui::registerOpenCheck("frm_GeneraFotoPerEnte", &frm_GeneraFotoPerEnte::ControllaApertura);
    ui::registerWindow("frm_CambioDataFoto", [] { return new frm_CambioDataFoto; });
    ui::registerWindow("frm_InvertiFotoTraUtenti", [] { return new frm_InvertiFotoTraUtenti; });
    ::foto::MostraZoom = [](const ::foto::Contenuto &c, const QString &matricola, const QString &lettura) {
        // The cast is unchecked: it holds only while "frmZoom" stays registered above with a
        // factory of that class.
        auto *w = static_cast<frmZoom *>(ui::makeWindow("frmZoom"));
        w->ApriLettura(c, matricola, lettura);
        w->setAttribute(Qt::WA_DeleteOnClose);
        ui::showModal(w);
    };
    ::foto::ApriFotoRapida = [](const ::foto::LetturaFoto &l) {
        auto *w = static_cast<frm_QuickFoto *>(ui::makeWindow("frm_QuickFoto"));
        w->MostraLettura(l);
        // The window deletes itself on closing, so the pointer must not be kept after showModal.
        w->setAttribute(Qt::WA_DeleteOnClose);
        ui::showModal(w);
    };
}

} // namespace registro
