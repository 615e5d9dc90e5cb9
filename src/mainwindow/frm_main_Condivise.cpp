// The shared helpers the main window's commands go through: the section lock, the selection check of
// the work-order list, the archive threshold, master work orders, and the note and alarm pickers.

#include "mainwindow/Griglia_Colonne.h"
#include "mainwindow/frm_main.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Numeri.h"
#include "shared/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

bool frm_main::sezioneAperta(const QString &sezione)
{
    main_prg::ScriviLog("Sezione protetta " + sezione + ": accesso non disponibile");
    return false;
}

bool frm_main::controllaLavorazioneAperta()
{
    if (Griglia_Lav->SelectedRows() == 1) {
        const int r = Griglia_Lav->SelectedRow(0);
        const QString lav = Griglia_Lav->TextMatrix(r, Griglia_Lav->ColIndex("lav"));
        if (!lav.isEmpty() && lav == main_prg::LavorazioneCorrente) {
            main_prg::IdLavorazioneCorrente = Griglia_Lav->TextMatrix(r, Griglia_Lav->ColIndex("id"));
            return true;
        }
    }
    main_prg::MostraMessaggio("!", "Selezione Errata", "Per questa funzionalità devi entrare nella lavorazione interessata");
    return false;
}

bool frm_main::funzioneBloccata() { return false; }

int frm_main::sogliaArchivio() const { return 0; }

bool frm_main::lavorazioneMaster(const QString &lavorazioneId) const
{
    const QString id = Fuzioni::Trim(lavorazioneId);
    if (!Fuzioni::IsIntero(id) || !griglia::EsisteColonna(0, "lavorazione", "lavorazione_master"))
        return false;
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(0, rs, "select lavorazione_master from lavorazione where lavorazione_id=" + id))
        return false;
    return !rs.Eof() && rs.TxtNum("lavorazione_master") == "1";
}

bool frm_main::clienteSelezionatoEAperto()
{
    const int r = Griglia_Lav->SelectedRow(0);
    const QString selezionato = r > 0 ? Griglia_Lav->TextMatrix(r, Griglia_Lav->ColIndex("ente")) : QString();
    const QString aperto = lavorazioni_.value(main_prg::LavorazioneCorrente).ente;
    if (!Fuzioni::Trim(main_prg::AppaltoCorrente).isEmpty() && !selezionato.isEmpty()
        && selezionato.compare(aperto, Qt::CaseInsensitive) == 0)
        return true;
    main_prg::MostraMessaggio("!", "Selezione Errata", "Per questa funzionalità devi entrare nella lavorazione interessata");
    return false;
}

QString frm_main::scegliSegnalazioni() { return {}; }

QString frm_main::scegliAllarme() { return {}; }
