// The main window's notice commands: new notice date and band for loads or chosen readings, the
// cancellation request to the notice service, and the windows of the notice family.

#include "mainwindow/Avvisi_Preavvisi.h"
#include "mainwindow/Finestre.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Letture_Viste.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "mainwindow/services/Servizi_Web.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Input.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QFrame>

namespace {

// Turns menu and button clicks into calls to the avvisi functions and the notice service. The
// commands that change notices follow one path: permission, checks on what is open, the choice of
// loads or readings, the operator's input, a confirmation, then the change and its message. A
// check that fails ends the command before the change is reached. What is open comes from the
// main_prg globals and what is chosen comes from the grids or from a typed mark, so the order of
// the checks protects the later reads. The remaining methods hide a panel or open a modal window.
const QString Avvertenza =
    QStringLiteral(")  ? Attenzione!! i terminali interessati dovranno fare un ripristina dati per "
                   "poter vedere le nuove date/fascie");

} // namespace

void frm_main::btCambiaScadenza_Click()
{
    // Declared ahead of the first check so that it lives through each exit of the method. It
    // starts from the text that no load was modified, which stays the right account until
    // CambiaPreavvisiCarichi has succeeded.
    main_prg::AzioneFinestra corsa(QStringLiteral("Aggiornamento preavvisi"),
                                   QStringLiteral("Nessun carico è stato modificato"));
    if (!permesso("carichi"))
        return;
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente);
    // Both tests are needed: the id may be blank, or it may match no contract and leave a null
    // pointer. The flags of the contract are read through this pointer just below, so this check
    // has to stay first.
    if (main_prg::AppaltoCorrente.trimmed().isEmpty() || !a) {
        main_prg::MostraMessaggio("!", "Carichi", "Prego aprire prima una lavorazione");
        return;
    }
    // A contract gets past this pair of checks with legge_218 set and legge_609 not set. One that
    // has both flags passes here and is stopped by the next check.
    if (!a->legge_218) {
        main_prg::MostraMessaggio("!", "Gestione Preavvisi",
                                  "Funzionalità abilitata solo per appalti con delibera 218 attivata");
        return;
    }
    if (a->legge_609) {
        main_prg::MostraMessaggio("!", "Gestione Preavvisi 609", "Funzionalità NON abilitata");
        return;
    }
    // The ids come from the selected rows of the load panel, in the same way as for the load
    // commands. They are read once, so the confirmation, the change and the log entry speak of the
    // same loads.
    const QStringList carichi = carichiSelezionati();
    if (carichi.isEmpty()) {
        main_prg::MostraMessaggio("!", "Carichi", "Prego selezionare almeno un carico");
        return;
    }
    const QString giorno =
        Fuzioni::ChiediInput("DATA", "Data di preavviso", "Inserire la data di preavviso nel formato dd/mm/yyyy", {});
    // The typed text is checked before the band is asked for. It is then passed on as typed to the
    // change, and converted with DataIso just for the log entry.
    if (!avvisi::DataPreavvisoValida(giorno)) {
        main_prg::MostraMessaggio("!", "Formato data non valido", "Inserire la data nel formato corretto");
        return;
    }
    const QString fascia = main_prg::ScegliDaCombo("FASCIA-ORARIA", "0", main_prg::AppaltoCorrente.toInt(), false);
    // Avvertenza starts with the closing parenthesis of this sentence, so the two texts must be
    // kept in step: a date G and a band F are shown as "(G F)  ? Attenzione!!" followed by the
    // warning about the terminals. A refusal leaves the loads as they were.
    if (!main_prg::MostraMessaggio("?", "Preavvisi",
                                   "Attenzione! confermi di voler modificare, per i carichi selezionati, la seguente "
                                   "data e fascia di lettura (" +
                                       giorno + " " + fascia + Avvertenza))
        return;
    // Filled by CambiaPreavvisiCarichi through its last argument and shown as the number of
    // updated records, so it has a meaning just when that call returns true.
    int n = 0;
    if (!avvisi::CambiaPreavvisiCarichi(main_prg::LavorazioneCorrente, carichi, giorno, fascia, n)) {
        main_prg::MostraMessaggio("#", "Aggiornamento preavvisi",
                                  "Errore nell'aggiornamento dei preavvisi: nessun carico è stato modificato");
        return;
    }
    // The change has been made at this point, so the run's text is switched before the message and
    // the log entry. Moved below them, the run would still carry the text that nothing was
    // modified while they execute.
    corsa.NonFatto("I preavvisi dei carichi sono stati aggiornati");
    main_prg::MostraMessaggio("", "Aggiornamento preavvisi",
                              "Sono stati aggiornati " + QString::number(n) + " record.");
    // The entry is written just when a user id greater than zero is set. The load ids go through
    // SoloId and are joined with commas, so loads 12 and 15 are logged as "12,15" next to the new
    // date and band.
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore("Carico letture",
                                        "Modifica preavvisi sui carichi " + avvisi::SoloId(carichi).join(',') +
                                            " nuova data e fascia " + avvisi::DataIso(giorno) + " " + fascia,
                                        main_prg::LavorazioneCorrente);
}

// Changes the date and band of single readings chosen in the users' grid, where
// btCambiaScadenza_Click works on whole loads. It does not ask for legge_218, and legge_609 does
// not block it but adds two controls on notices that exist already.
void frm_main::menu_cambia_preavvisi_letture_Click()
{
    main_prg::AzioneFinestra corsa(QStringLiteral("Processo Concluso"),
                                   QStringLiteral("Nessuna utenza è stata modificata"));
    if (!permesso("carichi"))
        return;
    if (!Fuzioni::IsNumeric(main_prg::LavorazioneCorrente)) {
        main_prg::MostraMessaggio("!", "Lavorazione non selezionata", "Prego selezionare una lavorazione");
        return;
    }
    // The same grid serves several views, and the selected rows stand for single readings in
    // VistaUtenti. The view is therefore checked before the selection is counted or read.
    if (Tipo_Griglia != letture::VistaUtenti) {
        main_prg::MostraMessaggio("!", "Operazione non concessa",
                                  "Attenzione! Questa operazione è concessa solo sulla griglia Utenti");
        return;
    }
    if (Griglia->SelectedRows() == 0) {
        main_prg::MostraMessaggio("!", "Selezione mancante", "Prego selezionare almeno una utenza");
        return;
    }
    // ColIndex gives a negative number for a key the grid does not have. Without this test
    // ValoriSelezionati would be asked for a column that is not there.
    if (Griglia->ColIndex("id") < 0) {
        main_prg::MostraMessaggio("!", "Griglia errata", "Posizionati sulla griglia dove di solito fai i carichi");
        return;
    }
    // Read once, ahead of the dialogs: the two controls below and the final change receive this
    // same list, so what was checked is what is changed.
    const QStringList ids = Griglia->ValoriSelezionati("id");
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente);
    if (a && a->legge_609) {
        QString codici;
        // There are three outcomes. A false result ends the command with no message from here, a
        // true result with codes names the readings to deselect, and a true result with empty
        // codici lets the command go on.
        if (!avvisi::PreavvisiGiaLanciati(main_prg::IdLavorazioneCorrente, ids, codici))
            return;
        if (!codici.isEmpty()) {
            main_prg::MostraMessaggio("!", "Controllo esistenza preavvisi",
                                      "Attenzione! E' stata rilevata la presenza di preavvisi già lanciati con la "
                                      "programmazione precedente: \r\n" +
                                          codici +
                                          "\r\ndeselezionare le utenze indicate prima di rilanciare la "
                                          "procedura.");
            return;
        }
        // codici is empty again when this line is reached, because a filled one has already ended
        // the command. The second control can therefore reuse it without mixing in codes from the
        // first.
        if (!avvisi::ContattiGiaEseguiti(main_prg::IdLavorazioneCorrente, ids, codici))
            return;
        if (!codici.isEmpty()) {
            main_prg::MostraMessaggio("!", "Controllo esistenza preavvisi telematici e cartacei",
                                      "Attenzione! E' stata rilevata la presenza di preavvisi o avvisi cartacei con la "
                                      "programmazione precedente: \r\n" +
                                          codici +
                                          "\r\ndeselezionare le utenze indicate prima di rilanciare la "
                                          "procedura.");
            return;
        }
    }
    // The date is picked from a list here and not typed, but it passes the same check as a typed
    // one, so a choice that yields no valid date ends the command before the band is asked for.
    const QString giorno = main_prg::ScegliDaCombo("DATA-FINE", "0", main_prg::AppaltoCorrente.toInt(), false);
    if (!avvisi::DataPreavvisoValida(giorno)) {
        main_prg::MostraMessaggio("!", "Formato data non valido", "Inserire la data nel formato corretto");
        return;
    }
    const QString fascia = main_prg::ScegliDaCombo("FASCIA-ORARIA", "0", main_prg::AppaltoCorrente.toInt(), false);
    if (!main_prg::MostraMessaggio("?", "Preavvisi",
                                   "Attenzione! confermi di voler modificare, solo per le utenze selezionate, la "
                                   "seguente data e fascia di lettura (" +
                                       giorno + " " + fascia + Avvertenza))
        return;
    int n = 0;
    // A false result is reported as no reading changed. After a true one, n holds the number shown
    // in the closing message.
    if (!avvisi::CambiaPreavvisiLetture(main_prg::LavorazioneCorrente, ids, giorno, fascia, n)) {
        main_prg::MostraMessaggio("#", "Processo Concluso",
                                  "Errore nel cambio dei preavvisi: nessuna utenza è stata modificata");
        return;
    }
    corsa.NonFatto("Il preavviso delle utenze è stato cambiato");
    main_prg::MostraMessaggio("", "Processo Concluso", "Cambiato il preavviso a " + QString::number(n) + " utenze");
    // The entry quotes MySql::UltimaQuery as it stands when this line runs, after the change and
    // its message. A statement added between the change and this point may alter what gets logged.
    if (main_prg::IdUtilizzatore >= 1)
        main_prg::ScriviLogUtilizzatore(
            "Cambia preavvisi letture",
            "Modificata data_fine e fascia_oraria sulle utenze contrassegnate sulla lav.: " +
                main_prg::LavorazioneCorrente + " Query: " + MySql::UltimaQuery,
            main_prg::LavorazioneCorrente);
}

void frm_main::cChiudiPreavvisi_Click()
{
    // The frame is hidden and not destroyed, so the pointer stays valid and the frame can be shown
    // again.
    frmPreavvismancanti->hide();
}

void frm_main::btAppuntamento_Click()
{
    // The window books the one reading chosen in the grid: without it, it is not opened at all.
    if (Griglia->SelectedRows() != 1) {
        main_prg::MostraMessaggio("", "Appuntamenti", "Attenzione. Selezionare una riga");
        return;
    }
    finestre::MostraModale("frm_appuntamenti");
}

void frm_main::menu_avvisi_Click()
{
    // Without the permission the window is not opened, and this method shows nothing itself.
    if (permesso("carichi"))
        finestre::MostraModale("frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL");
}

void frm_main::menu_report_esiti_preavvisi_avvisi_Click()
{
    if (permesso("carichi"))
        finestre::MostraModale("frm_ReportEsitoPreavvisiAvvisi");
}

// Asks the notice service to cancel notices with one web request. The readings are named by the
// mark the operator types and not by the selected rows, which is why, unlike the command that
// changes them, it does not require a selection.
void frm_main::menu_annulla_preavvisi_letture_Click()
{
    if (!permesso("carichi"))
        return;
    if (!Fuzioni::IsNumeric(main_prg::LavorazioneCorrente)) {
        main_prg::MostraMessaggio("!", "Lavorazione non selezionata", "Prego selezionare una lavorazione");
        return;
    }
    if (Tipo_Griglia != letture::VistaUtenti) {
        main_prg::MostraMessaggio("!", "Operazione non concessa",
                                  "Attenzione! Questa operazione è concessa solo sulla griglia Utenti");
        return;
    }
    if (Griglia->ColIndex("id") < 0) {
        main_prg::MostraMessaggio("!", "Griglia errata", "Posizionati sulla griglia dove di solito fai i carichi");
        return;
    }
    // This mark decides which readings the request is about. It is repeated in the confirmation,
    // so the operator sees the exact text that goes into the address.
    const QString segno = Fuzioni::ChiediInput(
        "CONTRASSEGNO", "Annulamento preavviso",
        "Inserire il contrassegno utilizzato per la selezione delle utenze di cui annullare il preavviso", {});
    if (!main_prg::MostraMessaggio("?", "Annullamento preavvisi",
                                   "Confermi di voler inviare le comunicazioni di annullamento alle utenze "
                                   "contrassegnate con " +
                                       segno + "?"))
        return;
    // The contract may be missing here: the pointer is tested where it is used, and an empty
    // customer name is passed in place of ente_nome.
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente);
    // The members are filled by position, so a change to their order in ServerAvvisi has to be
    // followed here.
    const avvisi::ServerAvvisi server{servizi::IndirizzoServizio("server_preavvisi"),
                                      servizi::IndirizzoServizio("server_preavvisi_base"), main_prg::ftp_dir.trimmed()};
    const QString indirizzo = avvisi::IndirizzoAnnullamento(a ? a->ente_nome : QString(), main_prg::Azienda, server,
                                                            main_prg::LavorazioneCorrente, segno, main_prg::Sede_id);
    // An empty address means that no request can be formed for this customer or installation.
    // Returning before the request keeps the message true when it says that nothing was sent.
    if (indirizzo.isEmpty()) {
        main_prg::MostraMessaggio("!", "Annullamento preavvisi",
                                  "L'annullamento dei preavvisi non è configurato per questo cliente o per questa "
                                  "installazione: nessuna comunicazione è stata inviata");
        return;
    }
    // Pagina() gives a callable, which is then run with the address. The log line follows the call
    // and is written whether or not the request succeeded, so the log keeps the address in both
    // cases.
    const platform::HttpResult r = servizi::Pagina()(indirizzo);
    main_prg::ScriviLog("ANNULLAMENTO PREAVVISI: " + indirizzo);
    if (!r.ok) {
        main_prg::ScriviLog("Procedura annullamento preassivi - errore: " + r.error);
        main_prg::MostraMessaggio("#", "Annullamento preavvisi",
                                  "Il servizio dei preavvisi non risponde [ " + r.error + " ]");
        return;
    }
    // A request that went through can still carry a failure in its text. The search is
    // case-sensitive: "Errore" anywhere in the body counts as a failure, "errore" does not. The
    // full body goes to the log while the operator gets a short message.
    const QString corpo = r.innerBodyText();
    if (corpo.contains(QLatin1String("Errore"))) {
        main_prg::ScriviLog("Procedura annullamento preassivi - errore: " + corpo);
        main_prg::MostraMessaggio("#", "Annullamento preavvisi", "Errore imprevisto");
        return;
    }
    main_prg::MostraMessaggio("", "Annullamento preavvisi", avvisi::TestoRisposta(corpo));
}
