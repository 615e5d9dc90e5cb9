/*
 * Deletes one reading from a plant's master work order and opens the window that adds one, both
 * after tests on the installation. The look-up and the deletion share the same checks, query and
 * label filling. The deletion reads the row twice: once to show it and ask, then again under lock
 * inside the transaction, so that the user's answer still applies to what is removed. Plants are
 * addressed by their position in a fixed list, and the number of their master work order comes
 * from the settings.
 */
#include "tools/Record_Lettura_Manuale.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/Ganci_Strumenti.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/Installazione_Ammessa.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/Funzioni_Speciali_Comandi.h"
#include "tools/Funzioni_Speciali_Servizi.h"

#include <QStringList>

namespace funzioni_speciali {

namespace {

const QString TitoloCancellazione = QStringLiteral("Cancellazione record utente");

// The sequence as typed: digits only, and neither empty nor 0.
bool sequenzaValida(const QString &testo, qint64 &sequenza)
{
    const QString t = testo.trimmed();
    // Signs, separators and inner spaces are refused here, so "-5" and "1.5" never reach the
    // conversion.
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    bool ok = false;
    sequenza = t.toLongLong(&ok);
    // The conversion fails on a number too long for 64 bits, and "000" passes the digit test but
    // gives 0; both are refused. "007" is accepted as 7.
    return ok && sequenza > 0;
}

// The plant and the sequence are there; their messages shown otherwise.
bool datiPresenti(int stabilimento, const QString &testo, qint64 &sequenza)
{
    // Must come before any access to the list by this index, including the one in the message
    // below.
    if (stabilimento < 0 || stabilimento >= Stabilimenti().size()) {
        main_prg::MostraMessaggio("!", "Funzioni speciali", "ATTENZIONE! Selezionare uno stabilimento!");
        return false;
    }
    if (!sequenzaValida(testo, sequenza)) {
        main_prg::MostraMessaggio("!", "Funzioni speciali",
                                  "ATTENZIONE! Inserire il numero della sequenza da cancellare all'interno della "
                                  "lavorazione master per lo stabilimento di " +
                                      Stabilimenti()[stabilimento].nome);
        return false;
    }
    return true;
}

// The readings of the master work order with that sequence (normally none or one).
bool leggi(int master, qint64 sequenza, QList<LetturaMaster> &trovate, bool perModifica)
{
    // With perModifica the rows found stay locked until the transaction ends, so it makes sense
    // only inside one; the plain look-up passes false to avoid holding locks.
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       QStringLiteral("select codice_utente, matricola, utente, stato from letture where progressivo=? "
                                      "and sequenza=?") +
                           (perModifica ? " for update" : ""),
                       {master, sequenza}, "nella ricerca del record da cancellare"))
        return false;
    // Emptied only after the query succeeded, so a failure leaves the caller's list as it was. The
    // state is trimmed because it is later compared with exact codes.
    trovate.clear();
    for (; !rs.Eof(); rs.MoveNext())
        trovate.append({rs.Txt("codice_utente"), rs.Txt("matricola"), rs.Txt("utente"), rs.Txt("stato").trimmed()});
    return true;
}

void riempi(const QList<LetturaMaster> &trovate, EtichetteCancellazione &etichette)
{
    // Cleared first, so that no match, or more than one, leaves no text from an earlier search.
    etichette = {};
    if (trovate.size() == 1) {
        etichette.codiceMatricola = trovate[0].codiceUtente + " - " + trovate[0].matricola;
        etichette.descrizione = trovate[0].utente;
    }
}

// A reading already read or shipped carries work that the deletion loses: a second yes.
bool confermaStato(const LetturaMaster &l)
{
    // Any state outside these three passes without a question.
    static const QStringList lavorate = {"LET", "SEL", "SPE"};
    if (!lavorate.contains(l.stato))
        return true;
    return main_prg::MostraMessaggio("?", TitoloCancellazione,
                                     "Attenzione! Il contatore con matricola: " + l.matricola + " è allo stato " +
                                         l.stato + " e la sua lettura andrà persa. Confermi la cancellazione?");
}

const QString NonRiuscita = QStringLiteral("Cancellazione NON RIUSCITA!");

// The reading changed meanwhile: a refusal, nothing was deleted (a statement that failed has told itself).
void nonRiuscita()
{
    main_prg::MostraMessaggio("!", TitoloCancellazione, NonRiuscita);
}

// The highest work-order number of every branch, 0 when there is none.
qint64 ultimaLavorazione()
{
    MySql::Recordset rs;
    // A failed query also gives 0, which is never above a current number of 0 or more, so the
    // caller then asks nothing.
    if (!MySql::Esegui(0, rs, "select max(lavorazione_progressivo) as ultima from lavorazione", {},
                       "nel leggere l'ultima lavorazione"))
        return 0;
    return rs.Eof() ? 0 : rs.TxtNum("ultima").toLongLong();
}

} // namespace

// The setting counts only when it is a whole number above 0: "71" gives 71, while "", "abc", "0"
// and "-3" all fall back to the plant's default.
int Stabilimento::Master() const
{
    const QString v =
        main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, QString::number(predefinito));
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok && n > 0 ? n : predefinito;
}

const QList<Stabilimento> &Stabilimenti()
{
    // The position in this list is the index callers pass, so inserting or reordering entries
    // changes which plant an index means. Append new ones at the end.
    static const QList<Stabilimento> elenco = {
        {"PETRIGNANO", "LAVORAZIONE_MASTER_PETRIGNANO", 67},
        {"TAVARNELLE", "LAVORAZIONE_MASTER_TAVARNELLE", 68},
        {"FOSSANO", "LAVORAZIONE_MASTER_FOSSANO", 69},
        {"LEINI", "LAVORAZIONE_MASTER_LEINI", 70},
    };
    return elenco;
}

// True means the search ran, not that a reading was found: with no match or several it still
// returns true, with empty labels. A failed query returns false before the labels are touched.
bool CercaRecordDaCancellare(int stabilimento, const QString &sequenza, EtichetteCancellazione &etichette)
{
    qint64 numero = 0;
    if (!datiPresenti(stabilimento, sequenza, numero))
        return false;
    QList<LetturaMaster> trovate;
    if (!leggi(Stabilimenti()[stabilimento].Master(), numero, trovate, false))
        return false;
    riempi(trovate, etichette);
    return true;
}

// The order matters: data and permission first, then the search, the questions, the locked second
// reading, the deletion and the log. Nothing is written before the user has agreed.
bool CancellaRecordLettura(int stabilimento, const QString &sequenza, EtichetteCancellazione &etichette)
{
    qint64 numero = 0;
    if (!datiPresenti(stabilimento, sequenza, numero))
        return false;
    // Removing a meter from the master list is an edit of the readings.
    if (!main_prg::PermessiUtilizzatore.amministratore && !Fuzioni::VerificaPermesso("edita"))
        return false;
    const Stabilimento &s = Stabilimenti()[stabilimento];
    // Read once and kept, so that both searches, the deletion and the log refer to the same work
    // order.
    const int master = s.Master();
    QList<LetturaMaster> trovate;
    if (!leggi(master, numero, trovate, false))
        return false;
    // The deletion goes by work order and sequence, not by id, so with two matching rows it would
    // remove both. Exactly one is required.
    if (trovate.size() != 1) {
        main_prg::MostraMessaggio("!", "Funzioni speciali",
                                  "ATTENZIONE! non è stato trovato nessun record con sequenza=" + sequenza +
                                      " nella lavorazione master: " + QString::number(master) +
                                      " dello stabilimento di " + s.nome);
        return false;
    }
    riempi(trovate, etichette);
    // A copy, not a reference: the second search empties and refills the same list, and the old
    // state is needed for the comparison.
    const LetturaMaster letta = trovate[0];
    // The question about the state comes only after a yes to the first one; a no to either ends
    // here.
    if (!main_prg::MostraMessaggio("?", TitoloCancellazione,
                                   "Si vuole cancellare il contatore " + letta.utente +
                                       " con matricola: " + letta.matricola + " ?") ||
        !confermaStato(letta))
        return false;
    // Opened only after the questions, so no row stays locked while a message waits for an answer.
    MySql::Transazione t(1);
    // Read again under lock: what was asked about must still be what is removed.
    if (!t.Ok() || !leggi(master, numero, trovate, true) || trovate.size() != 1 || trovate[0].stato != letta.stato) {
        nonRiuscita();
        return false;
    }
    // The commit is reached only when exactly one row was removed; any other count is treated as a
    // failure.
    if (!MySql::Esegui(1, "delete from letture where progressivo=? and sequenza=?", {master, numero},
                       "nella cancellazione del record utente") ||
        MySql::RigheModificate != 1 || !t.Commit()) {
        main_prg::MostraPassoFallito(TitoloCancellazione, NonRiuscita);
        return false;
    }
    // Written after the commit, so the log records only deletions that took place. It carries the
    // parsed sequence, not the text as typed, and is skipped when there is no user id.
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore("Funzione Speciale",
                                        "Cancellazione record utente su lavorazione master: " +
                                            QString::number(master) + " sequenza: " + QString::number(numero),
                                        QString::number(master));
    main_prg::MostraMessaggio("", TitoloCancellazione, "Cancellazione eseguita con successo!");
    return true;
}

void CANCELLAZIONE_MANUALE_RECORD_LETTURA()
{
    if (main_prg::Azienda != "BIRGANO") {
        MostraProtetta(true);
        return;
    }
    ApriFinestra("frCancellazioneRecordAnagraficaContatore");
}

void AGGIUNTA_MANUALE_RECORD_LETTURA()
{
    // The demonstration adds a reading as every installation but BRUV does (customer, address, place).
    static const QStringList ammesse = {"VOLGRA_2", "BRUV", "BIRGANO"};
    // The installation is tested before anything else, since the checks below apply to single
    // installations among the admitted ones.
    if (!main_prg::InstallazioneAmmessa(main_prg::Azienda, ammesse, main_prg::Dimostrazione::Ammessa)) {
        MostraProtetta(true);
        return;
    }
    if (main_prg::Azienda == "BIRGANO") {
        const std::optional<bool> master =
            Fuzioni::LavorazioneMasterDetta(main_prg::IdLavorazioneCorrente, "nessuna lettura è stata aggiunta");
        // Three outcomes: empty means the question could not be answered and ends without a
        // message here, false is a definite no with its own message, true goes on. The empty case
        // must be tested before the value is read.
        if (!master)
            return;
        if (!*master) {
            main_prg::MostraMessaggio("!", "Azione non permessa",
                                      "L'aggiunta può avvenire solo in una lavorazione master");
            return;
        }
    }
    // The query runs only for this installation, and the question appears only when a newer work
    // order exists: with 120 as the latest, 118 asks and 120 does not.
    if (main_prg::Azienda == "BRUV" && ultimaLavorazione() > main_prg::LavorazioneCorrente.trimmed().toLongLong() &&
        !main_prg::MostraMessaggio("?", "ATTENZIONE!!!",
                                   "Stai per inserire un nuovo record lettura in una lavorazine passata. Si consiglia "
                                   "vivamente di farlo per l'ultima lavorazione in atto. Intendi comunque procedere?"))
        return;
    ApriFinestra("frm_AggiuntaManualeRecordLettura");
    // The hook may be unset, so it is tested before the call. It runs whether or not a reading was
    // added, because the window's outcome is not looked at.
    if (main_prg::RiapriLavorazione)
        main_prg::RiapriLavorazione();
}

// Both functions return nothing, so the wrappers answer true even after a refusal: here true means
// that the procedure ran, not that data changed.
void RegistraRecordLetturaManuale()
{
    RegistraProcedura("CANCELLAZIONE_MANUALE_RECORD_LETTURA", [](const QVariantList &) {
        CANCELLAZIONE_MANUALE_RECORD_LETTURA();
        return true;
    });
    RegistraProcedura("AGGIUNTA_MANUALE_RECORD_LETTURA", [](const QVariantList &) {
        AGGIUNTA_MANUALE_RECORD_LETTURA();
        return true;
    });
}

} // namespace funzioni_speciali
