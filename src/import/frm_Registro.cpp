// The windows of this area that menus and other windows open by name.

#include "import/Registro.h"

#include "import/after/Passi_Dopo_Importazione.h"
#include "import/finishing/Regole_Clienti.h"
#include "import/frm_Codifiche.h"
#include "import/frm_Config_Appalti.h"
#include "import/frm_IN.h"
#include "import/frm_OUT_Preferenze.h"
#include "import/frm_Riordini_utenti_da_Excel.h"
#include "import/frm_Tracciati.h"
#include "import/outside/Procedure_Esterne.h"
#include "import/recovery/Recupero_Importatore.h"
#include "import/replycards/frm_SettaggiScansioni.h"
#include "import/run/Recupero_Passato.h"
#include "import/sidefiles/Procedure_File_Ente.h"
#include "import/sidefiles/Procedure_Preavvisi.h"
#include "platform/UiPort.h"
#include "shared/gui/Fuzioni_ListeMain.h"

#include <QApplication>

namespace {

template <typename Finestra> void registra(const char *nome)
{
    ui::registerWindow(nome, [] { return new Finestra(QApplication::activeWindow()); });
}

} // namespace

namespace registro {

void importazione()
{
    ui::registerWindow("frm_IN", [] { return new frm_IN(Fuzioni::ListePrincipale().finestra); });
    registra<frm_Codifiche>("frm_Codifiche");
    registra<frm_Config_Appalti>("frm_Config_Appalti");
    registra<frm_Tracciati>("frm_Tracciati");
    registra<frm_OUT_Preferenze>("frm_OUT_Preferenze");
    registra<frm_Riordini_utenti_da_Excel>("frm_Riordini_utenti_da_Excel");
    // The reply cards: the special-functions console and the main window open it by name.
    registra<frmSettaggiScansioni>("frmSettaggiScansioni");
    importazione::RecuperaDatiDalPassato = &Fuzioni::RecuperaDatiDalPassato;
    regole::RegistraRegoleClienti();
    // The console's side-file tools, with the main window's selection they read.
    file_ente::RegistraProcedure(
        {[](const QString &modo) { return Fuzioni::ControllaSelezioneLavorazione(modo); },
         [] { return Fuzioni::LavorazioniSelezionate(Fuzioni::ListePrincipale().Griglia_Lav); }});
    importazione::AggiornaLavorazioneConIDefalchi = [](const QString &chiamante, qint32 numero, qint16 appalto,
                                                       const std::function<void(const QString &)> &etichetta,
                                                       QString &errore) {
        const bool ok = file_ente::AggiornaLavorazioneConIDefalchi(chiamante, numero, appalto, etichetta);
        errore = file_ente::ErroreDefalchi;
        return ok;
    };
    file_ente::RegistraProcedurePreavvisi();
    // The console's recovery-key importer (button 5).
    recupero::Registra();
    // The outside firm's results and the client state sync.
    esterni::RegistraProcedure();
}

} // namespace registro
