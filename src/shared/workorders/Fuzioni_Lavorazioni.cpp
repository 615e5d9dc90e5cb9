/*
 * Looks up and checks work orders, creates loads, and assigns the readings of several work orders
 * to one terminal. The central path is AssegnaLavorazioniATerminale: for each work order it sets
 * the current-work-order globals, creates a load, lets a callback fill it and takes the load away
 * again if it stayed empty, all in one transaction. ScriviNuovoCarico reads the work order from
 * main_prg::LavorazioneCorrente, so that global must be set before a load is created. Id lists
 * pass through ListaIdIntere before they are joined into statement text, and failures reach the
 * operator as message boxes.
 */
#include "shared/workorders/Fuzioni_Lavorazioni.h"

#include "shared/Export_Globali.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/workorders/Carichi_Numeri.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QHash>
#include <cmath>

namespace Fuzioni {

using main_prg::MostraMessaggio;

// The ids are gathered apart and handed over only at the end, which is what keeps `lista`
// untouched on a refusal. An empty `valori` gives true and an empty `lista`, so a caller building
// an "in (...)" must rule out the empty list itself.
bool ListaIdIntere(const QStringList &valori, QString &lista)
{
    QStringList ids;
    for (const QString &v : valori) {
        if (!IsIntero(v))
            return false;
        ids << v.trimmed();
    }
    lista = ids.join(',');
    return true;
}

namespace {

// "(7,9)", "(7)" or "7" as the ids inside; false when one is not a whole number.
bool idTraParentesi(const QString &testo, QString &lista)
{
    QString t = testo.trimmed();
    // Parentheses come off only as a pair: "(7,9)" becomes "7,9", while "(7" keeps its bracket and
    // then fails the whole-number check.
    if (t.startsWith('(') && t.endsWith(')'))
        t = t.mid(1, t.size() - 2);
    // The test for empty text refuses "()", which is what GetIdLavorazioniSelezionate returns for
    // an empty selection.
    return !t.trimmed().isEmpty() && ListaIdIntere(t.split(','), lista);
}

} // namespace

// ---- work-order list ---------------------------------------------------------------------------

QString GetNomeLavorazione(const QString &numero, const QList<RigaLavorazione> &righe)
{
    // The numbers are compared as text, so "07" does not find "7"; with duplicates the first row
    // wins.
    for (const RigaLavorazione &r : righe)
        if (r.lav == numero)
            return r.nome;
    return {};
}

QString VoceComboLavorazione(const RigaLavorazione &riga, const QString &separatore)
{
    return RiempiCampo(riga.lav, "SS", 6) + separatore + riga.nome;
}

QString GetIdLavorazioniSelezionate(const QList<RigaLavorazione> &selezionate)
{
    QStringList ids;
    // A row with a bad id is logged and skipped without stopping the others: ids "7", "x" and "9"
    // give "(7,9)".
    for (const RigaLavorazione &r : selezionate) {
        if (IsIntero(r.id))
            ids << r.id.trimmed();
        else
            main_prg::ScriviLog("### Id lavorazione non valido nella selezione [ " + r.id + " ]");
    }
    return "(" + ids.join(',') + ")";
}

// The globals are written only after the checks have passed, so a refused selection leaves the
// previous current work order in place. An open work order is recognised by AppaltoCorrente being
// filled.
bool ControllaSelezioneLavorazione(const QString &modo, const QList<RigaLavorazione> &selezionate)
{
    if (selezionate.isEmpty()) {
        MostraMessaggio("!", "Selezione Mancante", "Non hai selezionato alcuna lavorazione. Prego provvedere");
        return false;
    }
    if (selezionate.size() > 1) {
        MostraMessaggio("!", "Selezione Errata",
                        "Per questa funzionalità può selezionare solo una lavorazione alla volta");
        return false;
    }
    if (modo == "APERTA" && main_prg::AppaltoCorrente.isEmpty()) {
        MostraMessaggio("!", "Selezione Errata", "Per questa funzionalità devi entrare nella lavorazione interessata");
        return false;
    }
    main_prg::LavorazioneCorrente = selezionate.first().lav;
    main_prg::IdLavorazioneCorrente = selezionate.first().id;
    return true;
}

QString GetNomeLetturista(const QString &numero)
{
    bool ok = false;
    const double v = ValoreNumerico(numero, &ok);
    // A negative number is refused before the cast to size_t, which would turn it into a huge
    // index. The table may hold fewer than 1000 readers, so the rounded number is compared with
    // its size as well.
    if (!ok || v < 0 || v > 999)
        return {};
    const size_t n = size_t(std::lround(v));
    return n < caricamenti::TabellaLetturisti.size() ? caricamenti::TabellaLetturisti[n].nome : QString();
}

// ---- loads --------------------------------------------------------------------------------------

namespace {

// The new load as the table holds it, read back in the transaction that wrote it: a load that does
// not read back is not handed to its caller.
bool caricoRiletto(qint64 id)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select caricoterminali_id from caricoterminali where caricoterminali_id=?", {id},
                       "nel rileggere il nuovo carico"))
        return false;
    // The query itself succeeded here and left no reason behind, so UltimoErrore is filled by hand
    // for whoever reports the failure.
    if (rs.Eof() || rs.TxtNum("caricoterminali_id").toLongLong() != id) {
        MySql::UltimoErrore = "il carico " + QString::number(id) + " non risulta registrato";
        return false;
    }
    return true;
}

} // namespace

// Insert and read-back run as one step, in the caller's transaction when one is open and otherwise
// in one of their own. The two results stay separate: a load that was inserted but did not read
// back comes out with `scritto` true and id "0".
NuovoCarico ScriviNuovoCarico(const QString &descrizione, const QString &dataIn, const QString &dataOut,
                              const QString &terminale, const QString &fasciaOraria)
{
    NuovoCarico nuovo;
    qint64 id = 0;
    const auto crea = [&] {
        // The load belongs to whatever work order LavorazioneCorrente names at this moment; it is
        // not a parameter.
        id = carichi::InserisciCarico({"caricoterminali_descrizione", "caricoterminali_data_in",
                                       "caricoterminali_data_out", "caricoterminali_lavorazione_id",
                                       "caricoterminali_terminale", "caricoterminali_fascia_oraria"},
                                      {descrizione, dataIn, dataOut, NUM_DB(main_prg::LavorazioneCorrente).toLongLong(),
                                       NUM_DB(terminale).toLongLong(), fasciaOraria},
                                      "in CreaNuovoCarico");
        // Set before the read-back, so that a later failure still tells the caller that the insert
        // went through.
        nuovo.scritto = id != 0;
        return id != 0 && caricoRiletto(id);
    };
    // A load not made is told by the caller's one box: a statement's own box would be a second one.
    main_prg::MessaggiTrattenuti trattenuti;
    // Inside the caller's transaction its guard decides, and the caller reads the loads' list again
    // once its work is committed.
    if (MySql::TransazioneAperta(1) ? crea() : MySql::InTransazione(1, crea))
        nuovo.id = QString::number(id);
    else
        trattenuti.Prendi();
    return nuovo;
}

void DiciNuovoCaricoNonCreato()
{
    MostraMessaggio("#", "Errore Nuovo Carico",
                    "Errore imprevisto durante la creazione del nuovo carico. Contattare l'assistenza");
}

QString CreaNuovoCarico(const QString &descrizione, const QString &dataIn, const QString &dataOut,
                        const QString &terminale, const QString &fasciaOraria)
{
    // The id keeps its default "0" unless both the insert and the read-back succeed, so the one
    // comparison below covers both failures.
    const NuovoCarico nuovo = ScriviNuovoCarico(descrizione, dataIn, dataOut, terminale, fasciaOraria);
    if (nuovo.id == "0")
        DiciNuovoCaricoNonCreato();
    return nuovo.id;
}

void RileggiCarichiDopoIlLavoro()
{
    // With no main window the hook is empty and there is no list to refresh.
    if (AggiornaListaCarichi)
        main_prg::AggiornaDopoIlLavoro(QStringLiteral("l'elenco dei carichi"), AggiornaListaCarichi);
}

// Adds up the lines in a local sum and writes `totale` only when every line was readable, so a
// false leaves it as it was. Two lines ending in 5 and 8 give 13. An empty report gives true and
// 0, which the assignment takes as no reading assigned.
bool LettureInRapporto(const QString &rapporto, qint64 &totale)
{
    qint64 somma = 0;
    for (QString riga : rapporto.split('\n')) {
        riga.remove('\r');
        if (riga.trimmed().isEmpty())
            continue;
        // "Carico= " + the load in 3 characters + " ->  Letture interessate= " is 37 characters long.
        const QString n = riga.mid(37).trimmed();
        // A line that ends within the 37-character prefix carries no number and counts for
        // nothing; it is not an error.
        if (n.isEmpty())
            continue;
        if (!IsIntero(n))
            return false;
        somma += n.toLongLong();
    }
    totale = somma;
    return true;
}

namespace {

// The contract of the current work order, from its readings, when none is open.
void appaltoDaLetture()
{
    // Leaves at once when a contract is already set, so the assignment clears AppaltoCorrente
    // before calling this. If the readings name several contracts, the first row returned is
    // taken; with no readings or a failed read the contract stays empty.
    const QString numero = main_prg::LavorazioneCorrente;
    if (numero.isEmpty() || !main_prg::AppaltoCorrente.isEmpty() || !IsIntero(numero))
        return;
    MySql::Recordset rs;
    if (MySql::Esegui(1, rs, "select appalto_id from letture where progressivo=? group by appalto_id",
                      {numero.trimmed().toLongLong()}, "nel leggere l'appalto della lavorazione") &&
        !rs.Eof())
        main_prg::AppaltoCorrente = rs.TxtNum("appalto_id");
}

// The run's one box of a work order whose reservation was refused or failed: which work order, and
// what the reservation's own boxes (`motivi`) said; -1.
int diciRiservaFallita(const QString &titolo, const QString &lav, const QString &nessuna,
                       const QList<main_prg::MessaggioCorsa> &motivi)
{
    // The box starts as a warning and becomes an error as soon as one of the held messages is an
    // error, so the gravest reason decides how the run's single box looks.
    QString tipo = QStringLiteral("!");
    QString testo = "L'assegnazione si è fermata alla lavorazione " + lav + ": " + nessuna;
    for (const main_prg::MessaggioCorsa &m : motivi) {
        if (m.tipo == u"#")
            tipo = m.tipo;
        testo += "\r\n\r\n" + m.testo;
    }
    MostraMessaggio(tipo, titolo, testo);
    return -1;
}

} // namespace

// Each failure path returns before t.Commit(), so a stop at the third work order also drops the
// loads and readings of the first two. That is why the messages add `nessuna`, which says that no
// reading was assigned. On return the current-work-order globals refer to the last work order
// tried, not to the one that was current before.
int AssegnaLavorazioniATerminale(const AssegnazioneTerminale &a)
{
    const QString titolo = "Assegnazione lavorazioni a letturista";
    if (!MostraMessaggio("?", titolo,
                         "Desideri assegnare le utenze delle lavorazioni selezionate al terminale " + a.terminale +
                             "?"))
        return -1;
    // One run: an outage is told once, by the work order's reservation or else here, and the next work
    // orders are not tried.
    main_prg::CorsaUnMessaggio corsa;
    // One change: the loads made and the readings given to them stand together, or none of them does.
    MySql::Transazione t(1);
    const QString nessuna = "nessuna utenza è stata assegnata al terminale " + a.terminale + ".";
    if (!t.Ok()) {
        MostraMessaggio("#", titolo, "Impossibile iniziare l'assegnazione [ " + MySql::UltimoErrore + " ]: " + nessuna);
        return -1;
    }
    // Used only when the server was lost. It returns -1 so that a caller can tell the outage and
    // leave in one statement.
    const auto fermata = [&](const RigaLavorazione &riga) {
        corsa.DiciServerNonRisponde(titolo,
                                    "l'assegnazione si è fermata alla lavorazione " + riga.lav + ": " + nessuna);
        return -1;
    };
    qint64 totale = 0;
    // The work orders that gave no reading, each with why: they keep no load.
    QStringList vuote;
    // The users' log of the loads that stand, written once they are committed.
    QList<std::function<void()>> registri;
    for (const RigaLavorazione &riga : a.lavorazioni) {
        // These must be set before the load is created and the contract looked up, because both
        // steps read LavorazioneCorrente.
        main_prg::LavorazioneCorrente = riga.lav;
        main_prg::IdLavorazioneCorrente = riga.id;
        // Each work order's own contract: the rules of the previous one must not drive its loads.
        main_prg::AppaltoCorrente.clear();
        // Without its own load the readings would go into the load listed first, another one.
        const QString carico = CreaNuovoCarico(a.descrizione, a.dataIn, a.dataOut, a.terminale, {});
        // CreaNuovoCarico has already told an ordinary failure in its own box, so only an outage
        // still needs its message here.
        if (carico == "0")
            return corsa.ServerPerso() ? fermata(riga) : -1;
        // Comes before the reservation, so that the callback runs with this work order's contract
        // in place.
        appaltoDaLetture();
        // Without a callback the default result has an empty report, so the work order counts as
        // having given no reading and its load is taken away below.
        const AssegnazioneTerminale::Riserva esito =
            a.riservaERilascia ? a.riservaERilascia(carico) : AssegnazioneTerminale::Riserva();
        // Checked before `fallita`, so that an outage during the reservation is told as an outage
        // and not as a refusal.
        if (corsa.ServerPerso())
            return fermata(riga);
        if (esito.fallita)
            return diciRiservaFallita(titolo, riga.lav, nessuna, esito.motivi);
        qint64 n = 0;
        // A refused work order has no report to read: `n` stays 0 and the code falls through to
        // the removal of its load.
        if (esito.rifiuto.isEmpty() && !LettureInRapporto(esito.rapporto, n)) {
            MostraMessaggio("#", "Carico",
                            "Impossibile leggere le utenze assegnate per la lavorazione " + riga.lav + " [ " +
                                esito.rapporto.trimmed() + " ]: " + nessuna);
            return -1;
        }
        if (n > 0) {
            // Only work orders with readings get here, and they keep their load. Their log writer
            // is put aside, because a later work order can still stop the whole run.
            totale += n;
            if (esito.registra)
                registri << esito.registra;
            continue;
        }
        // An empty load given to the reader is no assignment: it goes, or the whole run does.
        if (!a.togliCaricoVuoto || !a.togliCaricoVuoto(carico)) {
            MostraMessaggio("#", titolo,
                            "Impossibile togliere il carico " + carico + " rimasto vuoto della lavorazione " +
                                riga.lav + " [ " + MySql::UltimoErrore + " ]: " + nessuna);
            return -1;
        }
        // The entry uses the refusal's own reason when there is one; otherwise the work order
        // simply had no free readings.
        vuote << "- lavorazione " + riga.lav + ": " +
                     (esito.rifiuto.isEmpty() ? QStringLiteral("nessuna utenza libera da assegnare") : esito.rifiuto);
    }
    const QString senza = "\r\nLavorazioni senza utenze assegnate, per le quali non è stato creato alcun carico:\r\n" +
                          vuote.join("\r\n");
    // Not one reading moved: the run stores nothing, and says why of each work order.
    if (totale == 0) {
        // Returns without a commit: 0 tells the caller that nothing was assigned, as opposed to
        // the -1 of a stop.
        MostraMessaggio("!", titolo, "Nessuna utenza è stata assegnata al terminale " + a.terminale + "." + senza);
        return 0;
    }
    // A statement that failed on the way, whatever the steps made of it, keeps the commit, and so the
    // whole assignment, out.
    if (!t.Commit()) {
        MostraMessaggio("#", titolo,
                        "L'assegnazione non è riuscita [ " + (corsa.Fallita() ? corsa.Guasto() : MySql::UltimoErrore) +
                            " ]: " + nessuna);
        return -1;
    }
    // From here on the assignment is committed, so these steps come after it and cannot change it:
    // the logs, then the load list, then the terminal's notice, and last the closing box.
    for (const std::function<void()> &registra : registri)
        registra();
    RileggiCarichiDopoIlLavoro();
    if (a.avvisaTerminale)
        a.avvisaTerminale();
    const QString assegnate =
        "Al terminale " + a.terminale + " sono state ASSEGNATE " + QString::number(totale) + " utenze.";
    if (vuote.isEmpty())
        MostraMessaggio("", "Carico", assegnate);
    else
        MostraMessaggio("!", "Carico", assegnate + senza);
    // The sum is kept in 64 bits and capped at INT_MAX. A plain cast of a larger total could come
    // out negative, which a caller would read as a failure.
    return int(std::min<qint64>(totale, INT_MAX));
}

// Gives each file of the work order the highest send number found among its readings: sends 1, 3
// and 2 store 3. A file whose readings all have a null number gets 0, while a file with no
// readings in this work order drops out of the inner join and keeps its value.
void RicalcolaMaxNumeroInvio(const QString &numero)
{
    auto errore = [](const QString &testo) {
        MostraMessaggio("#", "Ricalcolo max numero invio",
                        "Errore durante il ricalcolo del massimo numero invio per la lavorazione " +
                            main_prg::LavorazioneCorrente + " [ " + testo + " ]");
    };
    if (!IsIntero(numero))
        return errore("numero lavorazione non valido: " + numero);
    CursoreAttesa(false);
    const QString n = numero.trimmed();
    // One statement for all the files of the work order.
    const bool ok = MySql::Esegui(1,
                                  "update caricofile c inner join (select indice_file, max(numero_invio) as massimo "
                                  "from letture where progressivo=? group by indice_file) m "
                                  "on c.caricofile_id=m.indice_file "
                                  "set c.caricofile_numero_invio=ifnull(m.massimo, 0) where c.caricofile_progressivo=?",
                                  {n.toLongLong(), n.toLongLong()}, "nel ricalcolo del massimo numero invio");
    // The outcome is held in `ok` so that the cursor call is made after success and failure alike,
    // before an error box opens.
    CursoreAttesa(true);
    if (!ok)
        errore(MySql::UltimoErrore);
}

// ---- work orders --------------------------------------------------------------------------------

std::optional<bool> LavorazioneMaster(const QString &lavorazioneId)
{
    // Text that is not a number is logged and answered with false, without a query. Only a failed
    // read gives nullopt.
    if (!IsIntero(lavorazioneId)) {
        main_prg::ScriviLog("### Errore in LavorazioneMaster per la lavorazione [ " + lavorazioneId + " ]");
        return false;
    }
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs,
                       "select lavorazione_id, lavorazione_master as master from lavorazione where lavorazione_id = ?",
                       {lavorazioneId.trimmed().toLongLong()}, "in LavorazioneMaster")) {
        main_prg::ScriviLog("### Errore in LavorazioneMaster per la lavorazione [ " + lavorazioneId + " ]");
        return std::nullopt;
    }
    // A missing row or a null value counts as not a master.
    return !rs.Eof() && !rs.Field("master").isNull() && rs.TxtNum("master") == "1";
}

std::optional<bool> LavorazioneMasterDetta(const QString &lavorazioneId, const QString &nonFatto)
{
    // The missing value is passed on after the box, so the caller can still tell "not a master"
    // from "could not be read".
    const std::optional<bool> master = LavorazioneMaster(lavorazioneId);
    if (!master)
        MostraMessaggio("#", "Azione non permessa",
                        "Non è stato possibile leggere la lavorazione " + lavorazioneId + " [ " + MySql::UltimoErrore +
                            " ]: " + nonFatto);
    return master;
}

bool RifiutaSuMaster(const QString &lavorazioneId, const QString &nonFatto)
{
    // A failed read has already been told by LavorazioneMasterDetta, so it returns true below
    // without a second box.
    const std::optional<bool> master = LavorazioneMasterDetta(lavorazioneId, nonFatto);
    if (!master)
        return true;
    if (*master)
        MostraMessaggio("!", "Azione non permessa", "Non è possibile modificare una lavorazione master");
    return *master;
}

QString GetCensimentiLavorazione(const QString &lavorazioneId)
{
    QString id, errore = "id non valido";
    MySql::Recordset rs;
    // Exactly one id is accepted: "(7)" is read as 7, while "(7,9)" ends in the error box with the
    // starting text of `errore`.
    if (idTraParentesi(lavorazioneId, id) && !id.contains(',')) {
        // A work order that is not found gives an empty string with no message; the error path
        // gives the same empty string after its box.
        if (MySql::ApriRecordset(0, rs, "select censimenti from lavorazione where lavorazione_id=" + id))
            return rs.Eof() ? QString() : RiempiCampo(TXT(rs.Field("censimenti")), "SD", 100);
        errore = MySql::UltimoErrore;
    }
    MostraMessaggio("#", "ERRORE Recupero censimenti",
                    "Errore imprevisto durante il recupero censimenti della lavorazione " + lavorazioneId + " [ " +
                        errore + " ]");
    return {};
}

bool IdLavorazioniDaLista(const QString &testo, QString &lista)
{
    return idTraParentesi(testo, lista);
}

bool SalvaCensimentiLavorazione(const QString &listaId, const QString &maschera)
{
    QString ids, errore = "id non validi";
    // The same mask is written to every listed work order: "(7,9)" updates both 7 and 9. The ids
    // can be joined into the text because they passed the whole-number check, while the mask is
    // quoted by TraApici.
    if (idTraParentesi(listaId, ids)) {
        if (MySql::EseguiQuery(0, "update lavorazione set censimenti=" + TraApici(maschera) +
                                      " where lavorazione_id in (" + ids + ")"))
            return true;
        errore = MySql::UltimoErrore;
    }
    MostraMessaggio("#", "ERRORE upload censimenti",
                    "Errore imprevisto durante il salvataggio dei censimenti della lavorazione " + listaId + " [ " +
                        errore + " ]");
    return false;
}

QString GetTabellaLetture(const QString &numero, bool storico)
{
    // Comes first, so a number that cannot be read gives "letture" even when `storico` is set.
    if (!IsNumeric(numero))
        return "letture";
    const double n = ValoreNumerico(numero);
    // A threshold of 0 or less switches the archive off. With 500, work order 500 is archived and
    // 501 is not.
    const int soglia = main_prg::LavorazioniArchiviateDalla;
    // The threshold's own work order is archived too, as the main window opens it.
    const bool archiviata = soglia > 0 && n <= soglia;
    const QString base = archiviata ? "letture_archivio" : "letture";
    // Tested before the archive case below, so for this company a `storico` request wins whatever
    // the work order's number.
    if (storico && main_prg::Azienda == "VOBY")
        return "zux_4_storico.letture";
    if (archiviata && main_prg::Azienda == "BASE" && main_prg::Sede_Nome.toUpper() == "DUVODO")
        return "letture_storiche_esterne";
    return base;
}

// ---- export record ------------------------------------------------------------------------------

QString GetCampoDaNoteSegnalazioni(const QString &campo)
{
    using R = Fuzioni::RecordSegnalazione;
    // Maps each field name to a member of the note record, so one loop serves all five fields. A
    // name outside the table gives an empty text.
    static const QHash<QString, QString R::*> testi = {{"lettura", &R::lettura_in_note},
                                                       {"cifre", &R::cifre_in_note},
                                                       {"indirizzo", &R::indirizzo_in_note},
                                                       {"civico", &R::civico_in_note},
                                                       {"matricola", &R::matricola_in_note}};
    auto it = testi.constFind(campo);
    if (it == testi.constEnd())
        return {};
    for (const QString &codice : SegnLetturaOut) {
        const int k = main_prg::GetIndiceSegn(codice);
        // An index of 0 or less is passed over, which also keeps a negative value out of the
        // size_t cast below.
        if (k <= 0)
            continue;
        // A note whose text is blank does not end the search; the next code gets its turn.
        const QString t = (Fuzioni::TabellaSegnalazioni[size_t(k)].*(*it)).trimmed();
        if (!t.isEmpty())
            return t;
    }
    return {};
}

} // namespace Fuzioni
