/*
 * Connects the tools to the rest of the program at start-up by registering windows under a name
 * and letting each tool module register its own commands. Windows are registered as factories, so
 * none is built here; a dialog comes into being when its factory runs.
 */
#include "tools/Registro.h"

#include "platform/UiPort.h"
#include "shared/gui/Stampa_Pdf.h"
#include "tools/Aperture_Impostazioni.h"
#include "tools/Contrassegni_Letture.h"
#include "tools/Ordinamenti_Lavorazione.h"
#include "tools/Pulizie_Letture.h"
#include "tools/Record_Lettura_Manuale.h"
#include "tools/Ricalcolo_Limiti_Flag.h"
#include "tools/Segnalazioni_Selezionate.h"
#include "tools/Trasferimenti_Lavorazioni.h"
#include "tools/archive/Archivio_Foto_Xev.h"
#include "tools/archive/Archivio_Gps.h"
#include "tools/archive/Ricodifica_Foto.h"
#include "tools/frm_Cancellazione_Record_Lettura.h"
#include "tools/frm_Chiudi_Letture_Non_Trattate.h"
#include "tools/frm_Funzioni_Speciali.h"
#include "tools/pdf/Pdf_Batch.h"
#include "tools/photos_check/Contatori_Senza_Foto.h"
#include "tools/photos_check/Richiesta_Foto_Controlli.h"
#include "tools/reports/Report_Servizi_Causale.h"
#include "tools/service/frm_FunzioniDiServizio.h"
#include "tools/service/frm_Query.h"
#include "tools/surveys/Numerazione_Punti_Erogazione.h"

#include <QApplication>

namespace registro {

// Has to run before anything opens these windows or calls these commands by name. The active
// window is looked up inside each factory, so the parent is the window active at opening time; it
// is null when the application has none active.
void strumenti()
{
    // The main window opens the console by name, or calls one of its commands directly.
    ui::registerWindow("frm_Funzioni_Speciali", [] { return new frm_Funzioni_Speciali(QApplication::activeWindow()); });
    ui::registerWindow("frm_FunzioniDiServizio",
                       [] { return new frm_FunzioniDiServizio(QApplication::activeWindow()); });
    ui::registerWindow("frm_Query", [] { return new frm_Query(QApplication::activeWindow()); });
    funzioni_speciali::RegistraCambiSegnalazione();
    funzioni_speciali::RegistraAperture();
    funzioni_speciali::RegistraRecordLetturaManuale();
    funzioni_speciali::RegistraRicalcoli();
    funzioni_speciali::RegistraPulizie();
    funzioni_speciali::RegistraContrassegni();
    funzioni_speciali::RegistraOrdinamenti();
    funzioni_speciali::RegistraTrasferimenti();
    // "Crea PDF" and the printer its batches paint with.
    pdf_batch::ScrittorePdf = &stampa::ScriviPdf;
    // The writer pointer is set just before this, so a batch finds it in place as soon as its
    // command can be called.
    pdf_batch::Registra();
    archivio_gps::Registra();
    ricodifica_foto::Registra();
    punti_erogazione::Registra();
    servizi_causale::Registra();
    senza_foto::Registra();
    archivio_xev::Registra();
    foto_controlli::Registra();
    ui::registerWindow("frm_Chiudi_Letture_Non_Trattate",
                       [] { return new frm_Chiudi_Letture_Non_Trattate(QApplication::activeWindow()); });
    // The registered name differs from the class name: callers must use the frame's name to get
    // this dialog.
    ui::registerWindow("frCancellazioneRecordAnagraficaContatore",
                       [] { return new frm_Cancellazione_Record_Lettura(QApplication::activeWindow()); });
}

} // namespace registro
