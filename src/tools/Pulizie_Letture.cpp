/*
 * Runs three bulk updates on the readings of the current work order and registers them as named
 * procedures. Each one takes the work order from the main_prg globals, asks for confirmation, and
 * writes through one shared helper that opens and commits a transaction. Emptying a column and
 * putting readings back first count with the same condition and values the update then uses, so
 * the number in the question describes the rows about to change. The log entry is written only
 * after a successful commit, and the result is true only when at least one row changed.
 */
#include "tools/Pulizie_Letture.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/database/MySql_Tracciato.h"
#include "shared/windows/Fuzioni_Input.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/Funzioni_Speciali_Servizi.h"

#include <QStringList>

namespace funzioni_speciali {

namespace {

// The number is matched against letture.progressivo and the id against lavorazione_id. The
// frequency tool uses the id alone, the other two require both.
struct Lavorazione {
    qint64 numero = 0;
    qint64 id = 0;
};
Lavorazione corrente()
{
    // Blank or non-numeric text converts to 0, so nothing fails here; the statements then simply
    // look for work order 0.
    return {main_prg::LavorazioneCorrente.trimmed().toLongLong(),
            main_prg::IdLavorazioneCorrente.trimmed().toLongLong()};
}

// The count of a statement's first row; false when it could not be read.
bool conta(const QString &istruzione, const QVariantList &valori, qint64 &totale)
{
    MySql::Recordset rs;
    // A count(*) always yields one row, even for no matches, so an empty recordset means a failure
    // and not a total of 0.
    if (!MySql::Esegui(1, rs, istruzione, valori, "nel contare le letture") || rs.Eof())
        return false;
    totale = rs.TxtNum("tot").toLongLong();
    return true;
}

// The update inside a transaction of its own; the readings changed, or -1 when it failed (nothing kept).
qint64 aggiorna(const QString &istruzione, const QVariantList &valori, const QString &contesto)
{
    MySql::Transazione t(1);
    if (!t.Ok() || !MySql::Esegui(1, istruzione, valori, contesto))
        return -1;
    // Taken before the commit, because the counter is shared by all statements and a later one may
    // overwrite it.
    const qint64 cambiate = MySql::RigheModificate;
    return t.Commit() ? cambiate : -1;
}

// The console's reader, load, locality and mark filters of the reset.
void filtriConsole(QString &sql, QVariantList &valori)
{
    // Without a filter source the condition stays as it came and the reset covers the whole work
    // order.
    if (!ConsoleAperta.filtri)
        return;
    const FiltriConsole f = ConsoleAperta.filtri();
    bool ok = false;
    // The filter text starts with the number: "012 X" gives "012" and then 12. Text whose first
    // three characters do not convert adds no condition.
    const qint64 terminale = f.letturista.left(3).trimmed().toLongLong(&ok);
    if (!f.letturista.isEmpty() && ok) {
        // The placeholders are positional, so each condition and its value must be appended
        // together and in the same order.
        sql += " and terminale=?";
        valori << terminale;
    }
    const qint64 carico = f.carico.left(6).trimmed().toLongLong(&ok);
    if (!f.carico.isEmpty() && ok) {
        sql += " and carico=?";
        valori << carico;
    }
    // A column name cannot be bound as a parameter and goes into the statement as text, hence only
    // these two names are let through.
    if (!f.localita.isEmpty() && (f.campoLocalita == "localita" || f.campoLocalita == "comune")) {
        sql += " and `" + f.campoLocalita + "`=?";
        valori << f.localita;
    }
    // Keeps the readings with no mark at all, whether the column is NULL or an empty string.
    if (f.tuttiMaOk)
        sql += " and ifnull(flag_controllata,'')=''";
}

} // namespace

bool ColonnaChiave(const QString &colonna)
{
    // The comparison ignores case and outer spaces, since MySQL does not distinguish case in
    // column names: " Stato " is refused like "stato".
    static const QStringList chiavi = {"id",          "lavorazione_id", "progressivo", "sequenza",   "stato",
                                       "indice_file", "carico",         "terminale",   "appalto_id", "codice_ente"};
    return chiavi.contains(colonna.trimmed(), Qt::CaseInsensitive);
}

// Asks for the password, the column and the mark, and refuses key columns before any SQL is built.
// Only then does it count, ask with the count, and update. Each refusal before the update returns
// false with the readings untouched.
bool SvuotaCampodaLettureContrassegnate()
{
    if (!Fuzioni::VerificaPasswordSezione("sistema"))
        return false;
    const QString campo = Fuzioni::ChiediInput("S", "Campo da svuotare", "nome campo", "");
    if (campo.isEmpty()) {
        main_prg::MostraMessaggio("!", "Campo non specificato", "Funzione annullata");
        return false;
    }
    const QString segno = Fuzioni::ChiediInput("S", "Contrassegno", "simbolo", "");
    if (segno.isEmpty()) {
        main_prg::MostraMessaggio("!", "Contrassegno non specificato", "Funzione annullata");
        return false;
    }
    if (ColonnaChiave(campo)) {
        main_prg::MostraMessaggio("!", "Campo non modificabile",
                                  "Il campo " + campo +
                                      " identifica la lettura, la sua lavorazione o il suo carico e non può essere "
                                      "svuotato. Funzione annullata");
        return false;
    }
    const Lavorazione lav = corrente();
    // The fragment begins with " from letture" so that it completes the count as it stands. Rows
    // where the column is already empty or NULL are left out, so the total counts only readings
    // that have something to lose.
    const QString dove = " from letture where progressivo=? and lavorazione_id=? and ifnull(`" + campo +
                         "`,'')<>'' and flag_controllata=?";
    const QVariantList valori{lav.numero, lav.id, segno};
    qint64 totale = 0;
    // The name is tested first: an index of 0 ends the condition before a statement containing
    // that name is sent.
    if (MySql::IndiceCampoLetture(campo) == 0 || !conta("select count(*) as tot" + dove, valori, totale)) {
        main_prg::MostraMessaggio("!", "Dati non validi", "Campo o contrassegno non validi. Funzione annullata");
        return false;
    }
    if (!main_prg::MostraMessaggio("?", "Svuotamento campo",
                                   "Attenzione! Sei sicuro di vole svuotare il campo " + campo + " di " +
                                       QString::number(totale) + " letture?")) {
        main_prg::MostraMessaggio("!", "Azione annullata", "Azione annullata dall'utente");
        return false;
    }
    // The update needs the condition without its table part: " from letture" is 13 characters
    // long, so mid(13) starts at " where progressivo=?". The new value is a literal, which leaves
    // the three placeholders matching the same values as in the count.
    const qint64 cambiate =
        aggiorna("update letture set `" + campo + "`=''" + dove.mid(QString(" from letture").size()), valori,
                 "nello svuotare il campo " + campo);
    if (cambiate < 0) {
        main_prg::MostraMessaggio("#", "Errore",
                                  "Errore nello svuotamento del campo " + campo + ": nessuna lettura modificata");
        return false;
    }
    main_prg::MostraMessaggio("", "Processo concluso",
                              "Il campo " + campo + " è stato svuotato su " + QString::number(cambiate) + " letture ");
    RegistraFunzioneSpeciale("Svuota campo su letture contrassegnate per la lav. ", main_prg::LavorazioneCorrente);
    return cambiate > 0;
}

// Shows the frequencies present with their counts, asks for one, and writes it only where none is
// stored.
bool Sistema_Periodicita_Manualmente()
{
    const Lavorazione lav = corrente();
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select periodicita, count(periodicita) as tot from letture where lavorazione_id=? group by "
                       "periodicita",
                       {lav.id}, "nel leggere le periodicità")) {
        main_prg::MostraMessaggio("#", "Errore", "Errore [ lettura delle periodicità non riuscita ]");
        return false;
    }
    if (rs.Eof()) {
        main_prg::MostraMessaggio(
            "#", "Errore", "Non si rileva alcuna periodicità nella lavorazione " + main_prg::LavorazioneCorrente);
        return false;
    }
    QString trovate = "Periodicità trovate:";
    for (; !rs.Eof(); rs.MoveNext())
        trovate += "\r\n[" + rs.Txt("periodicita") + "] ( " + rs.TxtNum("tot") + " )";
    main_prg::MostraMessaggio("", "Dati trovati", trovate);
    QString risposta;
    // Leaves the loop only with a non-empty answer or when the user declines to retry, so an empty
    // frequency is never written.
    for (;;) {
        risposta =
            Fuzioni::ChiediInput("S", "Correzioe Periodicità", "Specifica la periodicità corretta dove manca:", "");
        if (!risposta.isEmpty())
            break;
        if (!main_prg::MostraMessaggio("?", "Attenzione!", "Non hai specificato una periodicità. Vuoi riprovare?"))
            return false;
    }
    if (!main_prg::MostraMessaggio("?", "Correzione Periodicità",
                                   "Vuoi procedere con il mettere periodicità= " + risposta + " dove manca?"))
        return false;
    // Only NULL or empty frequencies match, so values already present are kept. The new value is
    // the first placeholder and the work order the second.
    const qint64 cambiate =
        aggiorna("update letture set periodicita=? where lavorazione_id=? and ifnull(periodicita,'')=''",
                 {risposta, lav.id}, "nella correzione della periodicità");
    if (cambiate < 0) {
        main_prg::MostraMessaggio("#", "Errore", "Errore [ correzione della periodicità non riuscita ]");
        return false;
    }
    main_prg::MostraMessaggio("", "Correzione Periodicità",
                              "Scritti correttamente " + QString::number(cambiate) + " record");
    RegistraFunzioneSpeciale("Sistema periodicità manualmente per la lav. ", main_prg::LavorazioneCorrente);
    return cambiate > 0;
}

// Asks twice on purpose: first about the operation in general, then with the number of readings
// found, when the filters have been applied.
bool AnnullaCartoline()
{
    if (!main_prg::MostraMessaggio(
            "?", "Annullamento Cartoline!!!",
            "Attenzione questa funzione è potenzialmente pericolosa perchè agisce su un gran numero di dati "
            "cancellandoli definitivamente. Si intende procedere? (Di seguito verrà chiesto di confermare "
            "definitivamente questa operazione)")) {
        main_prg::MostraMessaggio("", "Operazione Annullata", "Operazione annullata dall'utente");
        return false;
    }
    const Lavorazione lav = corrente();
    // An empty (NULL) reading has no value either.
    QString dove = " where progressivo=? and lavorazione_id=? and stato='LET' and not ifnull(lettura,'') "
                   "REGEXP('[0123456789.,]')";
    // The two fixed values come first because filtriConsole appends its conditions and values at
    // the end of both. The pattern looks for one digit, point or comma anywhere: "12" is excluded,
    // "" and "abc" are included.
    QVariantList valori{lav.numero, lav.id};
    filtriConsole(dove, valori);
    qint64 totale = 0;
    if (!conta("select count(*) as tot from letture" + dove, valori, totale)) {
        main_prg::MostraMessaggio("#", "Errore", "Errore in annullamento cartoline [ conteggio non riuscito ]");
        return false;
    }
    if (!main_prg::MostraMessaggio("?", "ANNULLAMENTO CARTOLINE",
                                   "ATTENZIONE! Verranno annullate " + QString::number(totale) +
                                       " cartoline, se non sei sicuro del numero annulla e contatta l'assistenza. Si "
                                       "intente procedere?")) {
        main_prg::MostraMessaggio("!", "ANNULLAMENTO CARTOLINE", "Azione annullata dall'utente");
        return false;
    }
    // The set list holds only literals, so the bound values still belong to the condition alone.
    // Moving stato to 'NUL' takes the rows out of the stato='LET' condition, and a second run does
    // not match them again.
    const qint64 cambiate = aggiorna(
        "update letture set terminale=0, carico=0, stato='NUL', data_lettura='', ora_lettura='', segn1='', segn2='', "
        "segn3='', data_reale_lettura='', consumo='0', flag='', nota='', tentativi=0, flag_foto_1=0, flag_foto_2=0, "
        "flag_foto_3=0, numero_satelliti=0, latitudine=0, longitudine=0" +
            dove,
        valori, "in annullamento cartoline");
    if (cambiate < 0) {
        main_prg::MostraMessaggio("#", "Errore", "Errore in annullamento cartoline [ nessuna lettura modificata ]");
        return false;
    }
    main_prg::MostraMessaggio("", "Annullamento Cartoline",
                              "Processo concluso con successo: " + QString::number(cambiate) + " letture annullate");
    RegistraFunzioneSpeciale("Annulla non letture per la lav. ", main_prg::LavorazioneCorrente);
    return cambiate > 0;
}

// The procedures take no arguments, so the wrappers ignore the list and pass on the outcome.
void RegistraPulizie()
{
    RegistraProcedura("SvuotaCampodaLettureContrassegnate",
                      [](const QVariantList &) { return SvuotaCampodaLettureContrassegnate(); });
    // This key carries an accent that the C++ function name lacks, so a search for one does not
    // find the other.
    RegistraProcedura("Sistema_Periodicità_Manualmente",
                      [](const QVariantList &) { return Sistema_Periodicita_Manualmente(); });
    RegistraProcedura("AnnullaCartoline", [](const QVariantList &) { return AnnullaCartoline(); });
}

} // namespace funzioni_speciali
