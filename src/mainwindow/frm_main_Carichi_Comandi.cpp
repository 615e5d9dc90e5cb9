// The load commands of the main window: reserving readings into a load, releasing and taking them
// back, excluding, deleting and passing loads, whole work orders to one terminal and the rebuild of
// an earlier work order's loads. The window reads its grids and hands plain rows to the rules of
// Carichi_*.h.

#include "mainwindow/frm_Nuovo_Carico.h"
#include "mainwindow/frm_Riassegna_Carichi.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Letture_Viste.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "mainwindow/loads/Carichi.h"
#include "mainwindow/loads/Carichi_Esiti.h"
#include "mainwindow/loads/Carichi_NuovoCarico.h"
#include "mainwindow/loads/Carichi_Prenotazione.h"
#include "mainwindow/loads/Carichi_Stati.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QLabel>
#include <QPushButton>
#include <optional>

namespace {

// Handles the clicks that put readings into loads, move them between states, exclude them or pass
// them on. A command checks the permission, reads the chosen rows as plain key and text maps,
// calls one function of carichi or Fuzioni, refreshes the panels and shows the outcome. A
// CorsaUnMessaggio covers the work up to that closing message, and a method called by another
// command can receive the caller's. Commands that create a load get it from a dialog, fill it, and
// remove it if it stayed empty. The panels are rebuilt by the refresh, so what they showed must be
// read before it.
template <class Griglia> QList<carichi::Celle> righeSelezionate(const Griglia *g, const QStringList &chiavi)
{
    QList<carichi::Celle> out;
    // Row 0 is the header and is passed over, should it be part of the selection.
    for (int r : g->AllSelectedRows()) {
        if (r < 1)
            continue;
        carichi::Celle c;
        // A key the grid has no column for is left out of the map instead of being stored empty.
        // One list of keys can therefore serve views with different columns, and reading a missing
        // key later gives an empty text.
        for (const QString &k : chiavi)
            if (const int col = g->ColIndex(k); col >= 0)
                c.insert(k, g->TextMatrix(r, col));
        out << c;
    }
    return out;
}

// What identifies a group of readings in the address grid. The reservation and the exclusion both
// use this list, and keys that the current view lacks are dropped by righeSelezionate.
const QStringList ChiaviGruppo = {"stato", "carico",    "term", "civico", "indirizzo", "localita",   "comune",
                                  "cap",   "provincia", "zona", "libro",  "ord_vie",   "condominio", "tot"};

bool numerico(const QString &t)
{
    return Fuzioni::IsNumeric(Fuzioni::Trim(t));
}

// Returns nothing, so a void command can write "return avviso(...)" to tell the operator and stop
// in one statement.
void avviso(const QString &titolo, const QString &testo)
{
    main_prg::MostraMessaggio("!", titolo, testo);
}

// A new load on a master work order is refused, and so it is when the work order cannot be read:
// true when the command must stop (the operator told why).
bool nonSuMaster(const QString &rifiuto)
{
    // Three results are possible. No value means the work order could not be read and stops the
    // command, true stops it with the caller's refusal, and false lets it go on.
    const std::optional<bool> master = Fuzioni::LavorazioneMaster(main_prg::IdLavorazioneCorrente);
    if (!master) {
        main_prg::MostraMessaggio("#", "Azione non permessa",
                                  "Non è stato possibile leggere la lavorazione [ " + MySql::UltimoErrore +
                                      " ]: nessun carico è stato creato");
        return true;
    }
    if (*master)
        avviso("Azione non permessa", rifiuto);
    return *master;
}

// Endings for the confirmation questions, chosen by the number of selected loads. The question
// texts end with a blank, so these begin without one.
const QString FineSingolo = QStringLiteral("dal carico selezionato");
const QString FinePlurale = QStringLiteral("dai carichi selezionati");

} // namespace

// Ids of the selected loads, without the header row. An empty list means no selection, and the
// callers decide how to answer it.
QStringList frm_main::carichiSelezionati() const
{
    QStringList ids;
    for (const carichi::Celle &c : righeSelezionate(Griglia_Carichi, {"id"}))
        ids << c.value("id");
    return ids;
}

namespace {

// The readings each selected load shows in `stati` ("RIS", "ASS", ...), by load.
QHash<QString, qint64> lettureMostrate(const platform::FlexGrid *griglia, const QStringList &stati)
{
    QHash<QString, qint64> out;
    for (const carichi::Celle &c : righeSelezionate(griglia, QStringList{"id"} + stati)) {
        qint64 n = 0;
        // A text that is not a number counts as 0, and a negative one is raised to 0. For the
        // states RIS, ASS and CAR, cells "3", "" and "5" give 8.
        for (const QString &s : stati)
            n += std::max<qint64>(0, Fuzioni::Trim(c.value(s)).toLongLong());
        out.insert(Fuzioni::Trim(c.value("id")), n);
    }
    return out;
}

} // namespace

platform::Outcome frm_main::AggiornaDopoComandoCarichi()
{
    // Stays false if the refresh stops before the count has returned, so the caller's message does
    // not take the counters as updated.
    bool contati = false;
    // The command is done: what fails here is told as not refreshed, never as a command to repeat.
    main_prg::AggiornaDopoIlLavoro(QStringLiteral("i conteggi e i carichi della lavorazione"), [this, &contati] {
        // The counters, the file panel and the load panel take their figures from one count.
        const main_prg::ConteggiCondivisi conteggi;
        contati =
            main_prg::RiallineaOAlProssimoAvvio(main_prg::IdLavorazioneCorrente, main_prg::LavorazioneCorrente, true);
        // The lists are read again after the count, inside the scope of the shared counts. The
        // load panel comes last and without a recount, so the yields already on screen are kept.
        APRI_LISTA_LAVORAZIONI({}, {}, {});
        APRI_LAVORAZIONE();
        ApriListaFile();
        APRI_CARICHI(false);
    });
    return contati;
}

// True means that the yields view is open and the operator has been told, so the caller must stop.
bool frm_main::vistaRese(const QString &testo)
{
    if (Tipo_Griglia != letture::VistaRese)
        return false;
    avviso("Operazione non concessa", testo);
    return true;
}

// ---- reserving ----------------------------------------------------------------------------------

bool frm_main::RISERVA_LETTURE_A_UN_LETTURISTA(const QString &Carico, const QString &terminale, const QString &Source,
                                               const main_prg::CorsaUnMessaggio *corsa)
{
    // The rows chosen are read inside the run: a failed read of them is its failure.
    std::optional<main_prg::CorsaUnMessaggio> propria;
    // A caller that already has a run passes it in, and this method then reports through that one.
    // Otherwise it creates its own, and the optional keeps that alive until the method returns.
    if (!corsa)
        corsa = &propria.emplace();
    carichi::Prenotazione p;
    p.carico = Carico;
    p.terminale = terminale;
    p.sorgente = Source;
    p.lav = carichi::LavorazioneCorrente();
    // The file filter and the current filters travel with the request, so the reservation knows
    // what the operator had narrowed the list to.
    p.qFile = qFile;
    const letture::Filtri f = FiltriCorrenti();
    p.accA = f.accA;
    p.accN = f.accN;
    p.accP = f.accP;
    p.spostamento = main_prg::Azienda.toUpper() == "WUQ";
    // Each source has its own grid and keys: single readings for UTENTI, files for FILE, groups of
    // addresses for the rest. LAVORAZIONE takes no rows, because the whole work order is meant.
    if (Source == "UTENTI")
        p.righe = righeSelezionate(Griglia, {"id", "stato"});
    else if (Source == "FILE")
        p.righe = righeSelezionate(Griglia_File, {"id", "nul"});
    else if (Source != "LAVORAZIONE")
        p.righe = righeSelezionate(Griglia_Indirizzi, ChiaviGruppo);
    // The calls work as a pair around the reservation: false before it, true after it. A return
    // added between them would skip the second.
    Fuzioni::CursoreAttesa(false);
    const carichi::EsitoPrenotazione e = carichi::Riserva(p);
    Fuzioni::CursoreAttesa(true);
    // Nothing is refreshed or told here when the reservation failed or did nothing. The same holds
    // for VistaLavorazione, which btAssegnaUtenzeLavorazione_Click sets for its run: that command
    // refreshes once at its own end instead of after each work order.
    if (!e.ok || !e.eseguita || Tipo_Griglia == letture::VistaLavorazione)
        return e.ok;
    // The reservation may hand back a new file filter. It is stored before the refresh, so the
    // lists are read again with it.
    if (Source == "FILE" && !e.qFile.isEmpty())
        qFile = e.qFile;
    const bool contati = AggiornaDopoComandoCarichi();
    carichi::Mostra(carichi::ConContatori(carichi::MessaggioFinePrenotazione(e, p), contati, "Assegnazione letture"),
                    *corsa);
    return true;
}

// Lets exactly one selected load through. None and several are refused with different messages.
bool frm_main::unCaricoScelto()
{
    if (Griglia_Carichi->SelectedRows() == 0) {
        avviso("Selezione mancante", "Prego selezionare un carico in cui inserire utenti");
        return false;
    }
    if (Griglia_Carichi->SelectedRows() > 1) {
        avviso("Selezione errata", "Non è possibile inserire utenti in più carichi contemporaneamente. Prego "
                                   "selezionare un solo carico in cui inserire utenti");
        return false;
    }
    return true;
}

// Reads the current row and not the selection, so the callers first make sure through
// unCaricoScelto that one load is selected.
frm_main::CaricoScelto frm_main::caricoDellaGriglia() const
{
    const int r = Griglia_Carichi->Row();
    return {Griglia_Carichi->TextMatrix(r, Griglia_Carichi->ColIndex("id")),
            Griglia_Carichi->TextMatrix(r, Griglia_Carichi->ColIndex("terminale"))};
}

void frm_main::INSERISCI_FILE_IN_CARICO_SELEZIONATO(const main_prg::CorsaUnMessaggio *corsa)
{
    if (!numerico(main_prg::LavorazioneCorrente))
        return avviso("Lavorazione non selezionata", "Prego selezionare una lavorazione a cui creare il carico");
    if (unCaricoScelto())
        inserisciFileInCarico(caricoDellaGriglia(), corsa);
}

// The load comes as an argument and not from the panel, so the same steps serve a selected load
// and one that was just created.
void frm_main::inserisciFileInCarico(const CaricoScelto &carico, const main_prg::CorsaUnMessaggio *corsa)
{
    if (Griglia_File->SelectedRows() == 0)
        return avviso("Selezione mancante", "Prego selezionare almeno un file da inserire nel carico selezionato");
    RISERVA_LETTURE_A_UN_LETTURISTA(carico.id, carico.terminale, "FILE", corsa);
}

// Requires a number both for the work order and for its contract. The second failure names the
// contract in its title but asks for the same remedy, selecting a work order.
bool frm_main::lavorazionePerCarico()
{
    if (!numerico(main_prg::LavorazioneCorrente)) {
        avviso("Lavorazione non selezionata", "Prego selezionare una lavorazione a cui creare il carico");
        return false;
    }
    if (!numerico(main_prg::AppaltoCorrente)) {
        avviso("Appalto non definito", "Prego selezionare una lavorazione a cui creare il carico");
        return false;
    }
    return true;
}

void frm_main::INSERISCI_RECORD_IN_CARICO_SELEZIONATO(const main_prg::CorsaUnMessaggio *corsa)
{
    // The work order is checked again in inserisciRecordInCarico, which other commands call
    // directly. Checking here as well puts that message ahead of the one about the missing load.
    if (lavorazionePerCarico() && unCaricoScelto())
        inserisciRecordInCarico(caricoDellaGriglia(), corsa);
}

// Returns false when a check refuses or the reservation fails. The assignment of whole work orders
// relies on this to mark a work order as failed.
bool frm_main::inserisciRecordInCarico(const CaricoScelto &carico, const main_prg::CorsaUnMessaggio *corsa)
{
    if (!lavorazionePerCarico())
        return false;
    const auto manca = [](const QString &testo) {
        avviso("Selezione mancante", testo);
        return false;
    };
    // What must be selected depends on the view: readings in the users' grid, streets or places in
    // the address grid. Other views, among them VistaLavorazione, go on without a selection.
    if (Tipo_Griglia == letture::VistaUtenti && Griglia->SelectedRows() == 0)
        return manca("Prego selezionare almeno un utente da inserire nel carico selezionato");
    if (Tipo_Griglia == letture::VistaVieCivici && Griglia_Indirizzi->SelectedRows() == 0)
        return manca("Prego selezionare almeno una via da inserire nel carico selezionato");
    if (Tipo_Griglia == letture::VistaVie && Griglia_Indirizzi->SelectedRows() == 0)
        return manca("Prego selezionare almeno una località da inserire nel carico selezionato");
    // The view is turned into the source name that the reservation uses to pick its grid.
    return RISERVA_LETTURE_A_UN_LETTURISTA(carico.id, carico.terminale, carichi::SorgenteDaVista(Tipo_Griglia), corsa);
}

// An id of "0" stands for a cancelled dialog, and callers must compare with it before they use the
// result.
frm_main::CaricoScelto frm_main::nuovoCarico()
{
    frm_Nuovo_Carico w(this);
    // isHidden tells whether the button itself was hidden. isVisible would also be false while a
    // parent window is not shown.
    w.AssegnazioneVisibile = !btAssegnaUtenzeLavorazione->isHidden();
    ui::showModal(&w);
    if (w.Annullato)
        return {QStringLiteral("0"), {}};
    return {w.NuovoCaricoId, w.NuovoCaricoTerminale};
}

void frm_main::togliCaricoVuoto(const QString &id)
{
    // The readings were taken by another workstation meanwhile: the new load must not stay empty.
    if (!carichi::EliminaSeVuoto(id))
        return;
    // Reached just when the load was removed, so the panels are refreshed to drop it and the
    // operator is told. A load that was not removed ends the method silently.
    const bool contati = AggiornaDopoComandoCarichi();
    carichi::Mostra(
        carichi::ConContatori({"!", "Assegnazione letture",
                               "Il carico " + id + " appena creato è stato eliminato perché non ha ricevuto letture"},
                              contati, "Assegnazione letture"));
}

void frm_main::selezionaCarico(const QString &id)
{
    // The operator sees the load the command inserts into; the command names it itself.
    const int r = Griglia_Carichi->FindRow(id, Griglia_Carichi->ColIndex("id"));
    // The old selection is cleared even when the load is not in the list. In that case nothing is
    // left selected, instead of another load appearing to be the target.
    Griglia_Carichi->clearSelection();
    if (r > 0)
        Griglia_Carichi->setRow(r);
}

void frm_main::btInserisciFileInCaricoSelezionato_Click()
{
    if (permesso("carichi"))
        INSERISCI_FILE_IN_CARICO_SELEZIONATO();
}

void frm_main::btInserisciFileInNuovoCarico_Click()
{
    if (!permesso("carichi"))
        return;
    // One run from the new-load dialog to the closing message: what the dialog reads is part of it.
    const main_prg::CorsaUnMessaggio corsa;
    // These checks come before the dialog because the dialog itself creates the load. Moved after
    // it, a refusal would leave a load that has no readings.
    if (!numerico(main_prg::LavorazioneCorrente))
        return avviso("Lavorazione non selezionata", "Prego selezionare una lavorazione a cui creare il carico");
    if (nonSuMaster("Non è possibile modificare una lavorazione master"))
        return;
    // From here on a load may exist. A cancelled dialog is the one exit that skips the cleanup at
    // the end.
    const CaricoScelto nuovo = nuovoCarico();
    if (nuovo.id == "0")
        return;
    selezionaCarico(nuovo.id);
    // The dialog names the load it made: the readings go into that one, whatever the list shows.
    inserisciFileInCarico(nuovo, &corsa);
    // Also covers a refused insertion: with no file selected inserisciFileInCarico stops with a
    // message, and the load just created is then removed if it is empty.
    togliCaricoVuoto(nuovo.id);
}

void frm_main::btInserisciRecordInCaricoSelezionato_Click()
{
    if (!permesso("carichi") || vistaRese("Attenzione! Non è possibile riservare letture dalla schermata RESE"))
        return;
    INSERISCI_RECORD_IN_CARICO_SELEZIONATO();
}

void frm_main::btInserisciRecordInNuovoCarico_Click()
{
    if (!permesso("carichi"))
        return;
    // One run from the new-load dialog to the closing message: what the dialog reads is part of it.
    const main_prg::CorsaUnMessaggio corsa;
    // The refusals for a master work order, the yields view and a missing work order all precede
    // nuovoCarico, for the same reason as with files: a load must not be created and then refused.
    if (nonSuMaster("Non è possibile creare carichi su una lavorazione master"))
        return;
    if (vistaRese("Attenzione! Non è possibile riservare letture dalla schermata RESE"))
        return;
    if (!numerico(main_prg::LavorazioneCorrente))
        return avviso("Lavorazione non selezionata", "Prego selezionare una lavorazione a cui creare il carico");
    const CaricoScelto nuovo = nuovoCarico();
    if (nuovo.id == "0")
        return;
    selezionaCarico(nuovo.id);
    // The dialog names the load it made: the readings go into that one, whatever the list shows.
    inserisciRecordInCarico(nuovo, &corsa);
    // Runs whatever inserisciRecordInCarico returned, so a missing selection or a failed
    // reservation does not leave an empty load behind.
    togliCaricoVuoto(nuovo.id);
}

// ---- releasing and taking back ------------------------------------------------------------------

QString frm_main::ASSEGNA_LETTURE_DA_CARICHI(const QStringList &ids, const QString &statoOld, const QString &statoNew,
                                             std::function<void()> *registra)
{
    // registra chooses when the change is recorded. When it is null, CambiaStato does so itself.
    // Otherwise that is left out and the caller receives a function to run later, which holds its
    // own copies of the data and so stays valid after this method has returned.
    const carichi::LavorazioneAperta lav = carichi::LavorazioneCorrente();
    const carichi::EsitoComando e = carichi::CambiaStato(lav, ids, statoOld, statoNew, !registra);
    if (registra)
        *registra = [lav, e, statoOld, statoNew] { carichi::RegistraCambioStato(lav, e, statoOld, statoNew); };
    // The whole-work-order assignment reads the counts from these lines; a failed statement gives a
    // line it cannot read, so it stops and says so.
    if (e.eseguito && !e.Riuscito())
        return "Assegnazione letture NON RIUSCITA [ " + e.errore + " ]";
    return e.Rapporto("Letture interessate");
}

namespace {

// One row describes one change of state, from da to a, together with the texts shown around it.
// domanda must end with a blank, as the ending about the selected loads is attached to it.
struct ComandoStato {
    const char *da, *a;
    const char *senzaSelezione;
    const char *titolo;
    const char *domanda;
    const char *azione; // what the final message says was done
};

// The click methods address these rows by position: 0 moves RIS to ASS, 1 moves ASS to RIS, 2
// moves CAR to ASS. A new command belongs at the end, or those numbers must change too.
const ComandoStato ComandiStato[] = {
    {"RIS", "ASS", "Prego selezionare almeno un carico con letture a RIS da far passare ad ASS", "Assegnazione letture",
     "Attenzione! Si desidera ASSEGNARE tutte le letture allo stato RIS ", "Assegnazione letture"},
    {"ASS", "RIS", "Prego selezionare almeno un carico con letture a ASS da far passare ad RIS", "Esclusione letture",
     "Attenzione! Si desidera DISASSEGNARE tutte le letture allo stato ASS ", "Disassegnazione letture"},
    {"CAR", "ASS", "Prego selezionare almeno un carico con letture a CAR da far passare ad ASS", "Riassegna letture",
     "Attenzione! Si desidera RIASSEGNARE tutte le letture già caricate ", "Riassegnazione letture"},
};

} // namespace

// Common path of the three state commands. comando is an index into ComandiStato and must be 0, 1
// or 2.
void frm_main::cambiaStatoCarichi(int comando)
{
    const ComandoStato &c = ComandiStato[comando];
    if (!permesso("carichi"))
        return;
    const QStringList ids = carichiSelezionati();
    if (ids.isEmpty())
        return avviso("Selezione mancante", QString::fromUtf8(c.senzaSelezione));
    if (!main_prg::MostraMessaggio("?", QString::fromUtf8(c.titolo),
                                   QString::fromUtf8(c.domanda) + (ids.size() == 1 ? FineSingolo : FinePlurale) + "?"))
        return;
    // Takes the figures the operator saw when confirming. The refresh below rewrites the panel, so
    // they must be read before it to be of use in the closing message.
    const QHash<QString, qint64> mostrate = lettureMostrate(Griglia_Carichi, {QString::fromLatin1(c.da)});
    Fuzioni::CursoreAttesa(false);
    const main_prg::CorsaUnMessaggio corsa;
    const carichi::EsitoComando e =
        carichi::CambiaStato(carichi::LavorazioneCorrente(), ids, QString::fromLatin1(c.da), QString::fromLatin1(c.a));
    // The panels are refreshed whatever the outcome, so that they show the state actually reached.
    const bool contati = AggiornaDopoComandoCarichi();
    Fuzioni::CursoreAttesa(true);
    // Each command says what it did: taking a load back is no assignment.
    const QString titolo = QString::fromUtf8(c.titolo);
    carichi::Mostra(carichi::ConContatori(carichi::MessaggioComando(e, titolo, QString::fromUtf8(c.azione),
                                                                    "Letture interessate", mostrate),
                                          contati, titolo),
                    corsa);
}

void frm_main::btAssegna_Click()
{
    cambiaStatoCarichi(0);
}

void frm_main::btMettiDaAssAdRis_Click()
{
    cambiaStatoCarichi(1);
}

void frm_main::btRiassegnaCaricate_Click()
{
    cambiaStatoCarichi(2);
}

// ---- excluding and deleting ---------------------------------------------------------------------

QString frm_main::ESCLUDI_LETTURE_DAI_CARICHI(const QString &stati)
{
    // stati is a list of quoted names separated by commas, such as 'RIS','ASS'. An unsuccessful
    // command gives an empty text in place of the report.
    const carichi::EsitoComando e =
        carichi::EscludiDaiCarichi(carichi::LavorazioneCorrente(), carichiSelezionati(), stati);
    return e.Riuscito() ? e.Rapporto("Letture escluse") : QString();
}

// tuttiGliStati chooses between RIS, ASS and CAR together and RIS alone. The warning, the
// question, the figures and the command each depend on it, so a change to the states has to be
// made in all four places.
void frm_main::escludiDaiCarichi(bool tuttiGliStati)
{
    if (!permesso("carichi"))
        return;
    const QStringList ids = carichiSelezionati();
    if (ids.isEmpty())
        return avviso("Selezione mancante",
                      tuttiGliStati
                          ? "Prego selezionare almeno un carico dal quale si vogliono escludere tutte le letture RIS, "
                            "ASS o CAR"
                          : "Prego selezionare almeno un carico dal quale si vogliono escludere le letture allo stato "
                            "RIS");
    const QString domanda = tuttiGliStati
                                ? "Attenzione! Si desidera escludere tutte le letture allo stato RIS, ASS o CAR "
                                : "Attenzione! Si desidera escludere tutte le letture allo stato RIS ";
    if (!main_prg::MostraMessaggio("?", "Esclusione letture",
                                   domanda + (ids.size() == 1 ? FineSingolo : FinePlurale) + "?"))
        return;
    // The panel's columns are looked up by plain state names, while the command below wants them
    // in quotes. The two forms must name the same states.
    const QHash<QString, qint64> mostrate =
        lettureMostrate(Griglia_Carichi, tuttiGliStati ? QStringList{"RIS", "ASS", "CAR"} : QStringList{"RIS"});
    Fuzioni::CursoreAttesa(false);
    const main_prg::CorsaUnMessaggio corsa;
    const carichi::EsitoComando e = carichi::EscludiDaiCarichi(carichi::LavorazioneCorrente(), carichiSelezionati(),
                                                               tuttiGliStati ? "'RIS','ASS','CAR'" : "'RIS'");
    const bool contati = AggiornaDopoComandoCarichi();
    Fuzioni::CursoreAttesa(true);
    carichi::Mostra(carichi::ConContatori(carichi::MessaggioComando(e, "Esclusione letture", "Esclusione letture",
                                                                    "Letture escluse", mostrate),
                                          contati, "Esclusione letture"),
                    corsa);
}

void frm_main::btEscludiLettureALLDaiCarichi_Click()
{
    escludiDaiCarichi(true);
}

void frm_main::btEscludiLettureASSDaiCarichi_Click()
{
    // The false passed here limits the exclusion to the readings in state RIS.
    escludiDaiCarichi(false);
}

void frm_main::Esclusione_Letture_da_Griglie(int scopo)
{
    // The selected rows are the run's input: read inside it, and a read that fails moves nothing.
    const main_prg::CorsaUnMessaggio corsa;
    // The view decides both the grid and the meaning of a row: one reading in the users' grid, a
    // group of readings in the address grid.
    const bool utenti = Tipo_Griglia == letture::VistaUtenti;
    mainwindow::GrigliaPaginata *g = utenti ? Griglia : Griglia_Indirizzi;
    const QList<int> selezione = g->AllSelectedRows();
    // The grid counts its header as row 0 and the model does not, so grid row 5 is model row 4.
    QList<int> righeModello;
    for (int r : selezione)
        righeModello << r - 1;
    // The grid is paged, so selected rows may not have been read yet. This has to succeed before
    // righeSelezionate takes their texts, or the exclusion would work on incomplete rows.
    if (!g->Modello()->Lette(righeModello)) {
        corsa.Concludi("#", "Esclusione letture",
                       "Non è stato possibile leggere le righe selezionate: nessuna lettura è stata esclusa");
        return;
    }
    const QList<carichi::Celle> righe =
        utenti ? righeSelezionate(Griglia, {"id", "stato"}) : righeSelezionate(Griglia_Indirizzi, ChiaviGruppo);
    // In the users' grid the rows are the readings and can be counted. A group row may stand for
    // many, so the figure comes from the label.
    const QString quante = utenti ? QString::number(righe.size()) : lUtentiSelezionati->text();
    const int ultima = selezione.isEmpty() ? 1 : selezione.last();
    const carichi::EsitoEsclusione e =
        carichi::EscludiDaGriglia(carichi::LavorazioneCorrente(), Tipo_Griglia, righe, scopo, quante);
    // Nothing was carried out, so there is nothing to refresh and no closing message is shown.
    if (!e.eseguita)
        return;
    // The refresh is needed just if readings were excluded. Otherwise the lists, the selection and
    // the scroll position stay as they are.
    if (e.escluse > 0) {
        // The load panel's counts follow the readings as well.
        main_prg::AggiornaDopoIlLavoro(QStringLiteral("i conteggi e i carichi della lavorazione"), [this] {
            APRI_LISTA_LAVORAZIONI({}, {}, {});
            APRI_LAVORAZIONE();
            ApriListaFile();
            APRI_CARICHI(false);
        });
        // Brings the operator back near the place of work after the lists were read again. With 40
        // as the last selected row, row 39 becomes current and model row 18 goes to the top, while
        // row 10 leads to row 9 and to the start of the list.
        const int bersaglio = std::max(1, ultima - 1);
        // Checked after the refresh, because the list may have become shorter than the row aimed
        // at.
        if (bersaglio < g->Rows()) {
            g->setRow(bersaglio);
            g->scrollTo(g->model()->index(std::max(0, bersaglio - 21), 0), QAbstractItemView::PositionAtTop);
        }
    }
    carichi::Mostra(carichi::MessaggioEsclusioneGriglia(e), corsa);
}

// Common entry of the two buttons, which pass 2 and 1. The number goes unchanged to
// carichi::EscludiDaGriglia.
void frm_main::escludiDalleGriglie(int scopo)
{
    if (!permesso("carichi") || vistaRese("Attenzione! Non è possibile escludere letture dalla schermata RESE"))
        return;
    Esclusione_Letture_da_Griglie(scopo);
}

void frm_main::btEscludiLettureALLDalleGriglie_Click()
{
    escludiDalleGriglie(2);
}

void frm_main::btEscludiLettureASSDalleGriglie_Click()
{
    escludiDalleGriglie(1);
}

void frm_main::btEliminaCarico_Click()
{
    if (!permesso("carichi"))
        return;
    const QStringList ids = carichiSelezionati();
    if (ids.isEmpty())
        return avviso("Selezione mancante", "Prego selezionare almeno un carico da eliminare");
    Fuzioni::CursoreAttesa(false);
    const main_prg::CorsaUnMessaggio corsa;
    const carichi::EsitoEliminazione e = carichi::EliminaCarichi(carichi::LavorazioneCorrente(), ids);
    // If nothing was carried out the refresh is skipped and the counters are taken as in order, so
    // the message does not speak of a recount that was never due.
    const bool contati = !e.eseguita || AggiornaDopoComandoCarichi();
    Fuzioni::CursoreAttesa(true);
    carichi::Mostra(carichi::ConContatori(carichi::MessaggioEliminazione(e), contati, "Esclusione letture"), corsa);
}

// ---- passing loads and whole work orders --------------------------------------------------------

void frm_main::btCambiaLetturista_Click()
{
    if (!permesso("carichi"))
        return;
    const main_prg::CorsaUnMessaggio corsa;
    // The selection is passed on as it is, even when empty. The result tells whether something was
    // carried out, and the refresh depends on that.
    const carichi::EsitoPassaggio e = carichi::PassaCarichi(carichi::LavorazioneCorrente(), carichiSelezionati());
    const bool contati = !e.eseguito || AggiornaDopoComandoCarichi();
    carichi::Mostra(carichi::ConContatori(carichi::MessaggioPassaggio(e), contati, "Passa letture tra letturisti"),
                    corsa);
}

void frm_main::btCambiaTerminaleDaDescCarico_Click()
{
    if (!permesso("carichi"))
        return;
    const QList<carichi::Celle> righe = righeSelezionate(Griglia_Carichi, {"id", "descrizione", "terminale"});
    if (righe.isEmpty())
        return avviso("Carico non selezionato", "Prego selezionare il carico al quale cambiare il numero del palmare");
    // A single load goes ahead at once, while two or more need a confirmation because the terminal
    // of each one is going to be taken from its description.
    if (righe.size() > 1 &&
        !main_prg::MostraMessaggio("?", "Selezione multipla",
                                   "Attenzione! Hai selezionato più carichi contemporaneamente. Intendi procedere?"))
        return;
    const main_prg::CorsaUnMessaggio corsa;
    const carichi::EsitoCambioTerminale e = carichi::TerminaleDaDescrizione(carichi::LavorazioneCorrente(), righe);
    // Refreshed just if at least one load changed. The second call recounts everything and also
    // puts the current row back.
    if (!e.cambiati.isEmpty())
        main_prg::AggiornaDopoIlLavoro(QStringLiteral("i carichi della lavorazione"), [this] {
            APRI_CARICHI(false);
            REFRESH_CONTEGGI_CARICHI();
        });
    carichi::Mostra(carichi::MessaggioCambioTerminale(e), corsa);
}

// Assigns whole work orders to one terminal. The dialog collects terminal and dates and calls back
// into this method's functions, which reserve each work order's readings into its load and then
// release them. The lists are refreshed once, when the dialog has closed.
void frm_main::btAssegnaUtenzeLavorazione_Click()
{
    if (!permesso("carichi"))
        return;
    QList<Fuzioni::RigaLavorazione> scelte;
    // The members of RigaLavorazione are filled by position, and the work order's number comes
    // before its id.
    for (const carichi::Celle &c : righeSelezionate(Griglia_Lav, {"id", "lav"}))
        scelte << Fuzioni::RigaLavorazione{c.value("lav"), c.value("id"), {}, {}};
    if (scelte.isEmpty())
        return avviso("Zux 4", "Devi selezionare almeno una lavorazione");
    // The counts and the list read again after the assignment belong to it: an outage it told is not
    // told again.
    main_prg::CorsaUnMessaggio corsa;
    // No single work order is current while the dialog opens. lavorazionePerCarico asks for a
    // number in LavorazioneCorrente and AppaltoCorrente, so both must have been set again by the
    // time the reservation runs.
    main_prg::LavorazioneCorrente.clear();
    main_prg::IdLavorazioneCorrente.clear();
    // With this view the reservation neither refreshes the panels nor shows a closing message,
    // which would otherwise happen once for each work order.
    Tipo_Griglia = letture::VistaLavorazione;
    // A global flag, set before the dialog is built and taken back at the end of this method. A
    // return added in between would leave it on for later commands.
    carichi::ModalitaAssegnaLavorazioni = true;
    {
        frm_Nuovo_Carico w(this);
        w.AssegnazioneVisibile = true;
        // The chosen work orders are copied into the function, so it does not depend on the list
        // outside.
        w.AssegnaLavorazioni = [this, scelte](const QString &terminale, const QString &descrizione,
                                              const QString &dataIn, const QString &dataOut) {
            Fuzioni::AssegnazioneTerminale a;
            a.terminale = terminale;
            a.descrizione = descrizione;
            a.dataIn = dataIn;
            a.dataOut = dataOut;
            a.lavorazioni = scelte;
            // The load just made is the one the reservation and the release use: not yet committed,
            // it is in no list.
            a.riservaERilascia = [this, terminale](const QString &carico) -> Fuzioni::AssegnazioneTerminale::Riserva {
                Fuzioni::AssegnazioneTerminale::Riserva esito;
                // A work order without a contract is refused here, to be named in the closing.
                if (!numerico(main_prg::AppaltoCorrente)) {
                    esito.rifiuto = QStringLiteral("appalto non definito");
                    return esito;
                }
                {
                    // A refusal is told in the run's one box, which names the work order.
                    main_prg::MessaggiTrattenuti trattenuti;
                    // The object that holds back messages must exist before this call and until
                    // Prendi has collected them, otherwise the reasons would appear in boxes of
                    // their own. No run is passed in, so the reservation creates one.
                    esito.fallita = !inserisciRecordInCarico({carico, terminale});
                    if (esito.fallita) {
                        esito.motivi = trattenuti.Prendi();
                        return esito;
                    }
                }
                // The release follows the reservation because it moves readings from RIS to ASS,
                // and just reserved readings can be moved. Its recording is handed over in
                // esito.registra and is not done here.
                esito.rapporto = ASSEGNA_LETTURE_DA_CARICHI({carico}, "RIS", "ASS", &esito.registra);
                return esito;
            };
            a.togliCaricoVuoto = [](const QString &carico) { return carichi::EliminaSeVuoto(carico); };
            a.avvisaTerminale = [terminale] { carichi::AvvisaWalkbySeServe(terminale); };
            Fuzioni::AssegnaLavorazioniATerminale(a);
        };
        ui::showModal(&w);
    }
    bool contati = true;
    // The readings are moved: a recount or a list that fails is told as not refreshed, never as work to
    // repeat.
    main_prg::AggiornaDopoIlLavoro(QStringLiteral("i conteggi e l'elenco delle lavorazioni"),
                                   [this, &scelte, &contati] {
                                       contati = true;
                                       // The recount stands on the left of && on purpose: it runs
                                       // for each work order even after one has failed. With
                                       // contati first, the first false would skip the others.
                                       for (const Fuzioni::RigaLavorazione &l : scelte)
                                           contati = main_prg::RiallineaOAlProssimoAvvio(l.id, l.lav, true) && contati;
                                       APRI_LISTA_LAVORAZIONI({}, {}, {});
                                   });
    carichi::Mostra(carichi::ConContatori({}, contati, "Assegnazione lavorazioni"));
    // Undoes the settings made for the dialog: the flag goes off and no work order is left as the
    // current one.
    carichi::ModalitaAssegnaLavorazioni = false;
    main_prg::LavorazioneCorrente.clear();
    main_prg::IdLavorazioneCorrente.clear();
}

void frm_main::btRiassegnaLavorazione_Click()
{
    if (!permesso("carichi"))
        return;
    QList<Fuzioni::RigaLavorazione> scelte;
    for (const carichi::Celle &c : righeSelezionate(Griglia_Lav, {"id", "lav"}))
        scelte << Fuzioni::RigaLavorazione{c.value("lav"), c.value("id"), {}, {}};
    const main_prg::CorsaUnMessaggio corsa;
    const carichi::EsitoComando e = carichi::RiassegnaLavorazioni(scelte);
    // The list is read again whatever the outcome, and the closing message is built from the
    // result obtained before it.
    main_prg::AggiornaDopoIlLavoro(QStringLiteral("l'elenco delle lavorazioni"),
                                   [this] { APRI_LISTA_LAVORAZIONI({}, {}, {}); });
    carichi::Mostra(carichi::MessaggioRiassegnazione(e), corsa);
}

void frm_main::btRiassegnaCarichi_Click()
{
    if (!permesso("carichi"))
        return;
    QList<Fuzioni::RigaLavorazione> scelte;
    // The customer is taken along as the fourth member, which the other commands on this grid
    // leave empty.
    for (const carichi::Celle &c : righeSelezionate(Griglia_Lav, {"id", "lav", "ente"}))
        scelte << Fuzioni::RigaLavorazione{c.value("lav"), c.value("id"), {}, c.value("ente")};
    // Asked before the window is built, so a selection that cannot be handled ends the command
    // without opening it.
    if (!frm_Riassegna_Carichi::PuoAprire(scelte))
        return;
    frm_Riassegna_Carichi w(scelte, this);
    ui::showModal(&w);
}
