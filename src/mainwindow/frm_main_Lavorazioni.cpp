// The work-order panel: the list of the branch's work orders, opening one, and the commands on the
// selected work orders.

#include "mainwindow/Abilitazioni.h"
#include "mainwindow/Autoletture.h"
#include "mainwindow/Finestre.h"
#include "mainwindow/Lavorazioni.h"
#include "mainwindow/frm_Scelta_Range_Lav_File_Car.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Griglia_Colonne.h"
#include "mainwindow/grid/Letture_Viste.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/Funzioni_Speciali_Comandi.h"

#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Shared by the recount of the whole list and that of the open work order; in both cases the
// figures on screen remain those stored before.
const QString ContatoriNonAggiornati =
    "I contatori della lavorazione non sono stati salvati: l'elenco mostra quelli salvati in precedenza.";

// One column of the work-order grid: the key the code looks it up by, the heading the user sees,
// and a width in characters that griglia::Larghezza converts. The heading is read as UTF-8 because
// of signs such as "°", the key as Latin-1.
struct ColonnaLav {
    const char *chiave;
    const char *titolo;
    int caratteri;
};

// The order is a contract. mostraLavorazione writes its values by position, so a column added or
// moved here must be added or moved there too. The counters from "nul" to "tot" must stay next to
// each other, because elencaLavorazioni right-aligns that whole span.
const ColonnaLav ColonneLavorazioni[] = {
    {"lav", "N°", 4},         {"nome", "Nome", 18},   {"ente", "Ente", 12}, {"nul", "NUL", 5},
    {"ris", "RIS", 4},        {"ass", "ASS", 4},      {"car", "CAR", 4},    {"let", "LET", 5},
    {"sel", "SEL", 4},        {"spe", "SPE", 5},      {"tot", "TOT", 5},    {"data_in", "Inizio", 10},
    {"data_out", "Fine", 10}, {"data", "Creata", 10}, {"cens", "Cens.", 4}, {"id", "Id", 5},
};

// Turns "20240305" into "05/03/2024". An empty text or an impossible day such as "20240231" gives
// an empty cell.
QString giornoDa8(const QString &yyyymmdd)
{
    const QDate d = QDate::fromString(Fuzioni::Trim(yyyymmdd), "yyyyMMdd");
    return d.isValid() ? d.toString("dd/MM/yyyy") : QString();
}

// Rebuilds a work order from the grid's text. Only these five fields are filled; counters, dates
// and marks keep their defaults, so code that needs the marks must use lavorazioneDiRiga.
lavorazioni::Lavorazione rigaLavorazione(const platform::FlexGrid *g, int riga)
{
    lavorazioni::Lavorazione l;
    auto cella = [&](const char *k) { return g->TextMatrix(riga, g->ColIndex(QString::fromLatin1(k))); };
    l.lav = cella("lav");
    l.id = cella("id");
    l.nome = cella("nome");
    l.ente = cella("ente");
    return l;
}

} // namespace

// Rebuilds the list from the stored counters, with no recount. The commands of this window use it
// with empty arguments after they change something.
void frm_main::APRI_LISTA_LAVORAZIONI(const QString &filtroEnte, const QString &ordine, const QString &filtroStato)
{
    elencaLavorazioni(filtroEnte, ordine, filtroStato, false);
}

// Full refresh: the list is recounted and, if a work order is open, its files, loads, dates and
// readings are loaded again while the user's choices in the two side grids are kept.
void frm_main::AggiornaListaLavorazioni()
{
    // The list, and the open work order's files, loads and readings, take their figures from one
    // count of its readings (and one grouped count for the other work orders).
    const main_prg::ConteggiCondivisi conteggi;
    elencaLavorazioni({}, {}, {}, true);
    if (!lavorazioni::LavorazioneAperta())
        return;
    // The file and the load chosen stay chosen, found again by their id.
    const auto idCorrente = [](const platform::FlexGrid *g) {
        // Row 0 is the heading, so a grid with nothing chosen gives an empty id.
        return g->Row() > 0 ? g->TextMatrix(g->Row(), g->ColIndex("id")) : QString();
    };
    const auto ritrova = [](platform::FlexGrid *g, const QString &id) {
        // An empty id skips the search, and a result of 0 or less leaves the selection alone: the
        // row may have disappeared in the meantime.
        if (const int r = id.isEmpty() ? -1 : g->FindRow(id, g->ColIndex("id")); r > 0)
            g->setRow(r);
    };
    // Both ids must be read now, because the two calls that follow refill these grids.
    const QString file = idCorrente(Griglia_File), carico = idCorrente(Griglia_Carichi);
    ApriListaFile();
    APRI_CARICHI(true);
    // The chosen rows are back in place by the time APRI_LAVORAZIONE loads the readings.
    ritrova(Griglia_File, file);
    ritrova(Griglia_Carichi, carico);
    caricaDateLettura();
    APRI_LAVORAZIONE();
}

// Loads the work orders, recounts them if asked, rebuilds the grid with the lavorazioni_ table
// behind it, and selects again the row that was current.
void frm_main::elencaLavorazioni(const QString &filtroEnte, const QString &ordine, const QString &filtroStato,
                                 bool riconta)
{
    QList<lavorazioni::Lavorazione> elenco;
    QString errore;
    // On failure the function returns before touching the grid or lavorazioni_, so the previous
    // list remains whole and usable.
    if (!lavorazioni::Elenca(main_prg::Sede_id, lavorazioni::OpzioniDaImpostazioni(filtroEnte, ordine, filtroStato),
                             elenco, &errore)) {
        main_prg::MostraMessaggio("#", "Errore lista lavorazioni",
                                  "Errore nel aprire la lista lavorazioni [ " + errore + " ]");
        return;
    }
    // A count that fails, or counters that cannot be stored, leave the stored counters on show.
    if (riconta && !lavorazioni::Riconta(elenco, sogliaArchivio(),
                                         lavorazioni::LavorazioneAperta() ? main_prg::LavorazioneCorrente : QString()))
        main_prg::MostraMessaggio("#", "Lavorazioni", ContatoriNonAggiornati);
    // Taken before the grid is emptied. With no row chosen, the open work order becomes the one to
    // select.
    const QString corrente = Griglia_Lav->Row() > 0
                                 ? Griglia_Lav->TextMatrix(Griglia_Lav->Row(), Griglia_Lav->ColIndex("lav"))
                                 : main_prg::LavorazioneCorrente;
    const int cols = int(std::size(ColonneLavorazioni));
    // Painting is off until the end of the rebuild, so half-filled states do not show. There must
    // be no return between this line and the one that turns it on again, or the grid would stop
    // repainting.
    Griglia_Lav->setUpdatesEnabled(false);
    Griglia_Lav->clearSelection();
    preparaGrigliaLavorazioni();
    // One row more than the work orders, for the heading.
    Griglia_Lav->setRows(int(elenco.size()) + 1);
    // Rebuilt together with the grid, so that lavorazioneDiRiga cannot return the marks of an
    // earlier list.
    lavorazioni_.clear();
    for (const lavorazioni::Lavorazione &l : elenco)
        lavorazioni_.insert(l.lav, l);
    // The marks can combine: invoiced colours the row's background, archived the text, census a
    // single cell.
    const QColor fatturata(226, 240, 217), censita(255, 242, 204), archiviata(120, 120, 120);
    for (int i = 0; i < elenco.size(); ++i) {
        const lavorazioni::Lavorazione &l = elenco[i];
        const int r = i + 1;
        mostraLavorazione(r, l);
        if (l.fatturata)
            Griglia_Lav->setRowBackColor(r, fatturata);
        // Set after the row's colour, so an invoiced work order with a census keeps this colour in
        // the "cens" cell.
        if (l.censimenti)
            Griglia_Lav->setCellBackColor(r, Griglia_Lav->ColIndex("cens"), censita);
        if (l.archiviata)
            for (int c = 0; c < cols; ++c)
                Griglia_Lav->setCellForeColor(r, c, archiviata);
        // Grid rows count the heading as 0, while item() counts data rows from 0: grid row 1 is
        // item row 0. mostraLavorazione has already written these cells.
        for (int c = Griglia_Lav->ColIndex("nul"); c <= Griglia_Lav->ColIndex("tot"); ++c)
            Griglia_Lav->item(r - 1, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Found by number and not by position, since the filter or the order may have changed. If the
    // work order is no longer listed, no row is selected here.
    const int riga = Griglia_Lav->FindRow(corrente, Griglia_Lav->ColIndex("lav"));
    if (riga > 0)
        Griglia_Lav->setRow(riga);
    Griglia_Lav->setUpdatesEnabled(true);
}

// Writes one work order into an existing row; used for the whole list and for the single row that
// ricontaLavorazioneAperta refreshes. The values follow ColonneLavorazioni position by position.
// The start and end dates are converted from eight digits, while the creation date is shown as it
// comes.
void frm_main::mostraLavorazione(int riga, const lavorazioni::Lavorazione &l)
{
    const QStringList celle = {l.lav,
                               l.nome,
                               l.ente,
                               QString::number(l.nul),
                               QString::number(l.ris),
                               QString::number(l.ass),
                               QString::number(l.car),
                               QString::number(l.let),
                               QString::number(l.sel),
                               QString::number(l.spe),
                               QString::number(l.Totale()),
                               giornoDa8(l.dataIn),
                               giornoDa8(l.dataOut),
                               l.data,
                               l.censimenti ? QStringLiteral("S") : QString(),
                               l.id};
    for (int c = 0; c < int(std::size(ColonneLavorazioni)); ++c)
        Griglia_Lav->setTextMatrix(riga, c, celle[c]);
}

// Recounts one work order and updates its row without rebuilding the list. It works on a copy: the
// stored counters are written first, and only then do lavorazioni_ and the grid change, so a
// failed write leaves the screen in step with the database.
void frm_main::ricontaLavorazioneAperta(int riga)
{
    const QString numero = Griglia_Lav->TextMatrix(riga, Griglia_Lav->ColIndex("lav"));
    // Only the table "letture" is recounted. With any other table, or a number that is not in the
    // list, the stored counters stay on show.
    if (main_prg::TabellaLetture != u"letture" || !lavorazioni_.contains(numero))
        return;
    lavorazioni::Lavorazione l = lavorazioni_.value(numero);
    main_prg::ConteggioStati conti;
    // A count that fails, or a false from ImpostaConteggi, ends here: nothing is written and
    // nothing is said.
    if (!main_prg::ConteggiLavorazione(l.lav, conti) || !l.ImpostaConteggi(conti))
        return;
    if (!main_prg::ScriviConteggiStati(l.id, conti)) {
        main_prg::MostraMessaggio("#", "Lavorazioni", ContatoriNonAggiornati);
        return;
    }
    lavorazioni_.insert(l.lav, l);
    mostraLavorazione(riga, l);
}

// Cuts the grid down to its heading and defines the columns. The keys set here are what ColIndex
// looks up, so this must run before the rows are filled.
void frm_main::preparaGrigliaLavorazioni()
{
    const int cols = int(std::size(ColonneLavorazioni));
    Griglia_Lav->setRows(1);
    Griglia_Lav->setCols(cols);
    for (int c = 0; c < cols; ++c) {
        const ColonnaLav &k = ColonneLavorazioni[c];
        Griglia_Lav->setTextMatrix(0, c, QString::fromUtf8(k.titolo));
        Griglia_Lav->setColKey(c, QString::fromLatin1(k.chiave));
        Griglia_Lav->setColWidth(c, griglia::Larghezza(k.caratteri));
    }
}

// Row 0 is the heading, so a double click without a work order gets a warning instead of opening
// something.
void frm_main::Griglia_Lav_DblClick()
{
    const int r = Griglia_Lav->Row();
    if (r < 1) {
        main_prg::MostraMessaggio("!", "Lavorazione non selezionata", "Prego selezionare una lavorazione da aprire");
        return;
    }
    ApriLavorazioneDaRiga(r);
}

// Makes the row's work order the current one and loads every panel that depends on it. The current
// work order is set first, because the titles, the log and the loads below read the global values
// of the open work order.
void frm_main::ApriLavorazioneDaRiga(int riga)
{
    // Rows() includes the heading: with 10 rows the valid values run from 1 to 9.
    if (riga < 1 || riga >= Griglia_Lav->Rows())
        return;
    const lavorazioni::Lavorazione l = rigaLavorazione(Griglia_Lav, riga);
    // A row whose number is not an integer is dropped before anything changes, so the work order
    // already open stays open.
    if (!Fuzioni::IsIntero(l.lav))
        return;
    lavorazioni::ImpostaCorrente(l, sogliaArchivio());
    main_prg::ScriviLog("Apertura lavorazione " + l.lav + " (" + l.nome + ") su " + main_prg::TabellaLetture);
    // The body is left out when empty, and a table other than "letture" adds the archive mark:
    // number 12, name "Nord", no body, archived, reads "Lavorazione 12 - Nord   [archivio]".
    lLavorazioneAperta->setText("Lavorazione " + l.lav + " - " + l.nome +
                                (l.ente.isEmpty() ? QString() : " - " + l.ente) +
                                (main_prg::TabellaLetture == "letture" ? QString() : "   [archivio]"));
    grpLetture_->setTitle("Letture della lavorazione " + l.lav + " - " + l.nome);
    // The remembered view is forced into the range of the view buttons: -1 becomes 0, and a number
    // past the end becomes the last button.
    Tipo_Griglia = std::clamp(main_prg::RICORDA_TIPO_GRIGLIA, 0, letture::NumeroBottoniVista - 1);
    // The page number belonged to the previous work order, which may have had more pages than this
    // one.
    paginaCorrente_ = 0;
    // The file and load panels take their figures from one count, and the work order's row too.
    const main_prg::ConteggiCondivisi conteggi;
    ApriListaFile();
    APRI_CARICHI(true);
    ricontaLavorazioneAperta(riga);
    caricaColonneFiltro();
    caricaDateLettura();
    APRI_LAVORAZIONE();
    // The text is replaced even when the list is empty, so a later work order never shows the
    // missing notices of an earlier one; the panel appears only when there are some.
    const QStringList preavvisi = VerificaPreavvisiMancanti();
    tPreavvismancanti609->setPlainText(preavvisi.join("\r\n"));
    frmPreavvismancanti->setVisible(!preavvisi.isEmpty());
}

// Returns the full record kept in lavorazioni_, marks and counters included. If the number is not
// there, it falls back on the grid's five fields, in which the marks have their default values.
lavorazioni::Lavorazione frm_main::lavorazioneDiRiga(int riga) const
{
    const lavorazioni::Lavorazione daGriglia = rigaLavorazione(Griglia_Lav, riga);
    return lavorazioni_.value(daGriglia.lav, daGriglia);
}

// The ids of all the selected rows, as text. The commands on several work orders pass this list
// on, so it has to be read while the selection the user confirmed is still in place.
QStringList frm_main::idLavorazioniSelezionate() const
{
    QStringList ids;
    const int c = Griglia_Lav->ColIndex("id");
    for (int r : Griglia_Lav->AllSelectedRows())
        ids << Griglia_Lav->TextMatrix(r, c);
    return ids;
}

// True only for exactly one selected row, which lets the caller use SelectedRow(0) directly. No
// selection and several rows get the same warning.
bool frm_main::unaLavorazioneSelezionata(const QString &titolo, const QString &testo)
{
    if (Griglia_Lav->SelectedRows() == 1)
        return true;
    main_prg::MostraMessaggio("!", titolo, testo);
    return false;
}

// The two marks of a work order that the list commands switch on and off.
struct frm_main::ComandoFlag {
    // Also decides which field of the work order cambiaFlagLavorazioni tests to choose between
    // setting and clearing.
    lavorazioni::Flag flag;
    const char *titolo;
    const char *selezione;        // the warning when nothing is selected
    // Each verb has to fit the question "Vuoi davvero ... 3 lavorazioni selezionate?" and is
    // written to the user log as well.
    const char *accendi, *spegni; // the verbs of the question
    const char *log;
};

namespace {

const frm_main::ComandoFlag Archivia = {lavorazioni::Flag::Archiviata,
                                        "Archiviazione lavorazioni",
                                        "Prego selezionare almeno una lavorazione da archiviare",
                                        "archiviare",
                                        "ripristinare",
                                        "ARCHIVIA"};
// Unlike the archive command, both verbs here set a state by name, because an invoiced work order
// goes back to "da fatturare".
const frm_main::ComandoFlag Fattura = {
    lavorazioni::Flag::Fatturata, "Fatturazione lavorazioni",  "Prego selezionare almeno una lavorazione da fatturare",
    "segnare come fatturate",     "segnare come da fatturare", "FATTURA"};

} // namespace

// Body of both the archive and the invoice commands; the ComandoFlag passed in supplies the mark,
// the texts and the log code. One new value is worked out for the whole selection, confirmed,
// written, logged, and then the list is loaded again.
void frm_main::cambiaFlagLavorazioni(const ComandoFlag &c)
{
    main_prg::AzioneFinestra corsa(QString::fromUtf8(c.titolo),
                                   QStringLiteral("Le lavorazioni non sono state segnate"));
    // The same permission governs both commands, archiving included.
    if (!permesso("fatturazioni"))
        return;
    const QList<int> righe = Griglia_Lav->AllSelectedRows();
    if (righe.isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezione mancante", QString::fromUtf8(c.selezione));
        return;
    }
    // When every selected work order has the mark the command takes it away; otherwise it sets it.
    bool tutte = true;
    // With three work orders selected and two already archived, tutte ends up false and the
    // command archives all three. Only when all three are archived does it restore them.
    for (int r : righe) {
        const lavorazioni::Lavorazione l = lavorazioneDiRiga(r);
        // The mark comes from lavorazioneDiRiga because the grid's text does not carry it.
        tutte = tutte && (c.flag == lavorazioni::Flag::Archiviata ? l.archiviata : l.fatturata);
    }
    const QString azione = QString::fromUtf8(tutte ? c.spegni : c.accendi);
    const QString titolo = QString::fromUtf8(c.titolo);
    if (!main_prg::MostraMessaggio(
            "?", titolo, "Vuoi davvero " + azione + " " + QString::number(righe.size()) + " lavorazioni selezionate?"))
        return;
    const QStringList ids = idLavorazioniSelezionate();
    // !tutte is the new value, the same for each id, so work orders that already have it are
    // simply set again.
    if (!lavorazioni::ImpostaFlag(ids, c.flag, !tutte)) {
        main_prg::MostraMessaggio("#", titolo, "Errore nel segnare le lavorazioni [ " + MySql::UltimoErrore + " ]");
        return;
    }
    // From here on the marks are stored, so the text kept for a failure must no longer say that
    // they were not.
    corsa.NonFatto("Le lavorazioni sono state segnate");
    main_prg::ScriviLogUtilizzatore(QString::fromLatin1(c.log), azione + " lavorazioni " + ids.join(","),
                                    main_prg::LavorazioneCorrente);
    // The list is enough: marks do not alter the counters, so no recount is asked for.
    main_prg::AggiornaDopoIlLavoro(QStringLiteral("l'elenco delle lavorazioni"),
                                   [this] { APRI_LISTA_LAVORAZIONI({}, {}, {}); });
}

void frm_main::menu_archivia_lavorazione_Click()
{
    cambiaFlagLavorazioni(Archivia);
}

void frm_main::menu_fattura_lavorazione_Click()
{
    cambiaFlagLavorazioni(Fattura);
}

// Asks for the two dates, checks their order, asks for confirmation and gives the same pair to all
// the selected work orders. Nothing is written before the confirmation, so cancelling at any step
// leaves the dates as they were.
void frm_main::menu_cambia_date_lavorazione_Click()
{
    main_prg::AzioneFinestra corsa(QStringLiteral("Date lavorazione"),
                                   QStringLiteral("Le date non sono state cambiate"));
    if (!permesso("importa"))
        return;
    const QList<int> righe = Griglia_Lav->AllSelectedRows();
    if (righe.isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezione mancante", "Prego selezionare almeno una lavorazione");
        return;
    }
    const ui::Answer inizio = ui::date("Data inizio lavorazione", QDate::currentDate());
    if (!inizio.accepted)
        return;
    // The end date is proposed equal to the start, which makes a one-day work order a matter of
    // confirming.
    const ui::Answer fine = ui::date("Data fine lavorazione", inizio.date);
    if (!fine.accepted)
        return;
    // Only an earlier end is refused; the same day is accepted.
    if (fine.date < inizio.date) {
        main_prg::MostraMessaggio("!", "Date lavorazione", "La data di fine precede la data di inizio");
        return;
    }
    // The same text, such as "05/03/2024", goes into the question and into CambiaDate, so what the
    // user confirms is what is passed on.
    const QString dal = inizio.date.toString("dd/MM/yyyy"), al = fine.date.toString("dd/MM/yyyy");
    if (!main_prg::MostraMessaggio("?", "Date lavorazione",
                                   "Impostare dal " + dal + " al " + al + " le date di " +
                                       QString::number(righe.size()) + " lavorazioni selezionate?"))
        return;
    QString errore;
    if (!lavorazioni::CambiaDate(idLavorazioniSelezionate(), dal, al, &errore)) {
        main_prg::MostraMessaggio("#", "Date lavorazione", "Errore nel cambiare le date [ " + errore + " ]");
        return;
    }
    // The dates are stored by now; a failure while the list reloads must not read as if they had
    // not been changed.
    corsa.NonFatto("Le date sono state cambiate");
    main_prg::AggiornaDopoIlLavoro(QStringLiteral("l'elenco delle lavorazioni"),
                                   [this] { APRI_LISTA_LAVORAZIONI({}, {}, {}); });
}

// Deletes one work order with its readings, files and loads. Permission, a single selected row, a
// first question with the number of readings, the "admin" section and a second question must all
// be passed, in this order, before anything is deleted.
void frm_main::menu_elimina_lavorazione_Click()
{
    main_prg::AzioneFinestra azione(QStringLiteral("Elimina lavorazione"));
    if (!permesso("importa"))
        return;
    if (!unaLavorazioneSelezionata("Selezione errata", "Prego selezionare una sola lavorazione da eliminare"))
        return;
    const lavorazioni::Lavorazione l = rigaLavorazione(Griglia_Lav, Griglia_Lav->SelectedRow(0));
    // The number of readings is the one on show in the list, not a fresh count.
    const QString tot = Griglia_Lav->TextMatrix(Griglia_Lav->SelectedRow(0), Griglia_Lav->ColIndex("tot"));
    if (!main_prg::MostraMessaggio("?", "Elimina lavorazione",
                                   "Attenzione! Verranno eliminati la lavorazione " + l.lav + " (" + l.nome +
                                       "), le sue " + tot + " letture, i suoi file e i suoi carichi. Vuoi procedere?"))
        return;
    if (!sezioneAperta("admin"))
        return;
    if (!main_prg::MostraMessaggio("?", "Elimina lavorazione",
                                   "Confermi l'eliminazione definitiva della lavorazione " + l.lav + "?"))
        return;
    // Decided before Elimina runs, so the answer does not depend on what the deletion does to the
    // current work order.
    const bool aperta = l.lav == main_prg::LavorazioneCorrente;
    azione.NonFatto("La lavorazione " + l.lav + " non è stata eliminata");
    // esiti::Mostra shows the outcome and its result decides: on false the log, the reload and the
    // final message are all skipped.
    if (!esiti::Mostra(lavorazioni::Elimina(l)))
        return;
    azione.NonFatto("La lavorazione " + l.lav + " è stata eliminata");
    main_prg::ScriviLogUtilizzatore("ELIMINA", "Eliminata lavorazione " + l.lav + " " + l.nome, l.lav);
    // aperta is captured by value. The panels are reloaded only when the deleted work order was
    // the open one; otherwise they still belong to another and are left alone.
    main_prg::AggiornaDopoIlLavoro(QStringLiteral("l'elenco delle lavorazioni"), [this, aperta] {
        APRI_LISTA_LAVORAZIONI({}, {}, {});
        if (aperta) {
            lLavorazioneAperta->setText("Nessuna lavorazione aperta");
            ApriListaFile();
            APRI_CARICHI(false);
            APRI_LAVORAZIONE();
        }
    });
    main_prg::MostraMessaggio("", "Elimina lavorazione", "La lavorazione " + l.lav + " è stata eliminata");
}

// Exports the readings of the one selected work order. The export takes its subject from the
// global current work order, so the selected row is copied there first even if it was not open.
void frm_main::btOut_Click()
{
    if (!permesso("esporta"))
        return;
    if (Griglia_Lav->SelectedRows() == 0) {
        main_prg::MostraMessaggio("!", "Selezione mancante", "Prego selezionare una lavorazione da spedire");
        return;
    }
    if (Griglia_Lav->SelectedRows() > 1) {
        main_prg::MostraMessaggio("!", "Selezione eccessiva", "Prego selezionare una sola lavorazione da spedire");
        return;
    }
    const lavorazioni::Lavorazione l = rigaLavorazione(Griglia_Lav, Griglia_Lav->SelectedRow(0));
    // Must be read before the three assignments below: after them the comparison with l.lav would
    // be true for whichever row was selected.
    const bool aperta = !main_prg::AppaltoCorrente.isEmpty() && main_prg::LavorazioneCorrente == l.lav;
    main_prg::LavorazioneCorrente = l.lav;
    main_prg::IdLavorazioneCorrente = l.id;
    main_prg::NomeLavorazioneCorrente = l.nome;
    // All installations but BRUV go through the export window; BRUV produces its file directly and
    // reports the result itself.
    if (main_prg::Azienda.toUpper() != "BRUV") {
        finestre::MostraModale("frm_OUT");
        // What the export shipped shows at once: in the list, and in the panels of the open work order.
        // A recount that failed was told and is done by the next start.
        if (aperta && !AggiornaDopoComandoCarichi())
            main_prg::ScriviLog(main_prg::ContatoriAlProssimoAvvio(l.lav));
        else if (!aperta)
            APRI_LISTA_LAVORAZIONI({}, {}, {});
        return;
    }
    // A run: its closing comes from its mark, so no success stands over a step that failed.
    const QString titolo = "Creazione file Letture BRUV";
    const main_prg::CorsaUnMessaggio corsa;
    // 1 means the file was created and 2 that there was nothing to export; any other value is
    // treated as a failure.
    switch (PRODUZIONE_FILE_LETTURE_BRUV()) {
    case 1:
        corsa.Concludi("", titolo, "Il file è stato creato con successo");
        break;
    case 2:
        corsa.Concludi("!", titolo, "Per il momento non ci sono letture da esportare");
        break;
    default:
        corsa.Concludi("#", titolo, "Il file delle letture non è stato creato");
        break;
    }
}

// Opens the census window for one or more work orders. Several need an explicit yes, because the
// first click in the grid replaces the census request of all of them.
void frm_main::btCensimenti_Click()
{
    if (!permesso("importa"))
        return;
    const int n = Griglia_Lav->SelectedRows();
    if (n == 0) {
        main_prg::MostraMessaggio("!", "Censimenti",
                                  "Seleziona almeno una lavorazione alla quale modificare i censimenti");
        return;
    }
    if (n > 1 && !main_prg::MostraMessaggio(
                     "?", "Censimenti",
                     "Attenzione! Hai selezionato più lavorazioni alle quali modificare i censimenti.\r\n"
                     "La griglia parte vuota e il primo clic darà a tutte le lavorazioni selezionate, e a "
                     "tutte le loro letture, l'intera richiesta della griglia, sostituendo quella che "
                     "avevano.\r\n"
                     "Intendi davvero modificare i censimenti di tutte le lavorazioni selezionate in una "
                     "sola volta?"))
        return;
    // Every selected work order is tested before the window opens. One refusal stops the whole
    // command, so the census is not changed for just a part of the selection.
    for (const QString &id : idLavorazioniSelezionate())
        if (Fuzioni::RifiutaSuMaster(id, "i censimenti non sono stati modificati"))
            return;
    finestre::MostraModale("frm_Censimenti", {{"Lavorazioni", Fuzioni::GetIdLavorazioniSelezionate()}});
    // The list is loaded again however the window was closed, since the "Cens." mark and colour
    // may have changed.
    APRI_LISTA_LAVORAZIONI({}, {}, {});
}

// A true result from RifiutaSuMaster means refused; the window opens only if that test and the one
// for an open work order both pass.
void frm_main::btRipassi_Click()
{
    if (Fuzioni::RifiutaSuMaster(main_prg::IdLavorazioneCorrente, "nessun ripasso è stato creato"))
        return;
    if (controllaLavorazioneAperta())
        finestre::MostraModale("frm_Ripassi");
}

// Puts the sent self-readings of the selected work order back to LET, after a single-row check and
// a confirmation.
void frm_main::btRimettiaLetAUTOLETTUREaSpe_Click()
{
    const main_prg::AzioneFinestra corsa(QStringLiteral("Aut to Let"),
                                         QStringLiteral("Le autoletture non sono state rimesse a LET"));
    if (!unaLavorazioneSelezionata("Selezione errata", "Prego selezionare una sola lavorazione"))
        return;
    const lavorazioni::Lavorazione l = rigaLavorazione(Griglia_Lav, Griglia_Lav->SelectedRow(0));
    if (!Fuzioni::IsIntero(l.lav))
        return;
    if (!main_prg::MostraMessaggio("?", "Aut to Let",
                                   "Rimettere a LET le autoletture spedite della lavorazione " + l.lav + "?"))
        return;
    // The table is worked out from this work order's number and the archive threshold, not taken
    // from TabellaLetture, because the selected row need not be the open work order.
    const QString tabella = lavorazioni::TabellaLettureDi(l.lav, sogliaArchivio());
    if (!autoletture::RimettiALet(tabella, l.lav)) {
        main_prg::MostraMessaggio("#", "Aut to Let",
                                  "Errore nel rimettere a LET le autoletture [ " + MySql::UltimoErrore + " ]");
        return;
    }
    // RigheModificate is read straight after the update, before another statement can replace the
    // count.
    main_prg::MostraMessaggio(
        "", "Aut to Let", "Processo concluso. Rimesse a LET " + QString::number(MySql::RigheModificate) + " letture");
}

// The tests run from left to right and stop at the first that fails, so the user gets one warning
// at a time.
void frm_main::menu_aggiungi_nuova_utenza_Click()
{
    if (controllaLavorazioneAperta() && clienteSelezionatoEAperto())
        finestre::Invoca("frm_Funzioni_Speciali", "AGGIUNTA_MANUALE_RECORD_LETTURA");
}

void frm_main::menu_cancella_utenza_Click()
{
    finestre::Invoca("frm_Funzioni_Speciali", "CANCELLAZIONE_MANUALE_RECORD_LETTURA");
}

void frm_main::menu_duplica_lavorazione_Click()
{
    if (controllaLavorazioneAperta() && clienteSelezionatoEAperto())
        finestre::Invoca("frm_Funzioni_Speciali", "duplica_lavorazione");
}

// Three cases: BRUV chooses from its own list of commands, three named installations go straight
// to their single command if a work order is open, and the others are told that there is nothing
// here for them.
void frm_main::menu_altre_funzioni_Click()
{
    const QString azienda = main_prg::Azienda.toUpper();
    // The console is closed to this installation: its own rows of the console are offered here.
    if (azienda == "BRUV") {
        comandoDellaConsole(funzioni_speciali::ComandiDellInstallazione(main_prg::Azienda));
        return;
    }
    if (azienda != "BOFU" && azienda != "NORB" && azienda != "HOVU") {
        // Its one command (the notice file of NORB2017) belongs to three installations only.
        main_prg::MostraMessaggio("!", "Altre funzioni",
                                  "Per questa installazione non sono previste altre funzioni oltre a quelle dei menu");
        return;
    }
    if (controllaLavorazioneAperta())
        finestre::Invoca("frm_Funzioni_Speciali", "AggiornaDataeFasciaOrariax218", {QString("NORB2017")});
}

// Offers the given console commands by caption and runs the chosen one. Captions and row numbers
// share the same positions: with rows 4 and 9, choosing the second caption gives index 1, which
// runs command 9.
void frm_main::comandoDellaConsole(const QList<int> &righe)
{
    QStringList voci;
    // Each row number must belong to an existing command, because the result of ComandoDi is
    // dereferenced without a test.
    for (int r : righe)
        voci << funzioni_speciali::ComandoDi(r)->didascalia;
    const ui::Answer a = ui::choose("Altre funzioni", voci, "Scegliere la funzione da eseguire");
    // The index is checked against the list as well as the acceptance, so an answer without a
    // valid choice runs nothing.
    if (a.accepted && a.index >= 0 && a.index < righe.size())
        finestre::Invoca("frm_Funzioni_Speciali", "EseguiComando", {righe[a.index]});
}

// Common body of the four closing commands, which differ only in modo. The range of work orders,
// files or loads is asked through the function passed in, so ChiudiUtenzeNonTrattate decides if
// and when the window appears.
void frm_main::chiudiUtenzeNonTrattate(int modo)
{
    const main_prg::AzioneFinestra azione("Chiusura Utenze NON TRATTATE", "Nessuna lettura è stata chiusa");
    const bool chiuse = Fuzioni::ChiudiUtenzeNonTrattate(modo, [this] {
        frm_Scelta_Range_Lav_File_Car scelta(this);
        // The window takes its starting values from the main window before it is shown. Scelta is
        // read after it closes and returned by value, since the window itself is destroyed when
        // the function ends.
        scelta.CaricaDaMain();
        ui::showModal(&scelta);
        return scelta.Scelta;
    });
    // Ends without a message of its own: with nothing closed there is nothing to load again.
    if (!chiuse)
        return;
    // The readings are closed: what follows reads them again, and its failure asks nobody to close them twice.
    main_prg::AggiornaDopoIlLavoro(QStringLiteral("l'elenco e i conteggi delle lavorazioni"), [this] {
        APRI_LISTA_LAVORAZIONI({}, {}, {});
        if (lavorazioni::LavorazioneAperta()) {
            ApriListaFile();
            APRI_CARICHI(true);
            APRI_LAVORAZIONE();
        }
    });
}

// The menu commands pass on a fixed number: 2 here, then 4, 1 and 3 in the ones below. The numbers
// do not follow the order of the functions, so check them when adding or moving one.
void frm_main::ChiudiNonTrattate()
{
    chiudiUtenzeNonTrattate(2);
}
void frm_main::ChiudiNonTrattateLibere()
{
    chiudiUtenzeNonTrattate(4);
}
void frm_main::ChiudiNonTrattateNonAccessibili()
{
    chiudiUtenzeNonTrattate(1);
}
void frm_main::ChiudiNonTrattateNonAccessibiliLibere()
{
    chiudiUtenzeNonTrattate(3);
}
