/*
 * Manages the program's users in the utilizzatori table, searches their log and looks up who
 * marked a reading. Changes come back as an Esito whose text is meant for the user, or as a plain
 * bool where there is nothing to explain. Removing a user and taking away the administrator
 * permission both go through ultimoAmministratore, which keeps at least one administrator in
 * place. Changes that touch several rows or tables run in a Transazione and count only after
 * Commit. Deleting takes two calls, VerificaEliminazione and then EliminaUtente, which does no
 * checking itself.
 */
#include "readers/Utilizzatori.h"

#include "shared/database/MySql_Conteggio.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Login.h"

namespace letturisti {

namespace {

const QString TitoloPasswordUsata = QStringLiteral("Utilizzatori");
const QString TestoPasswordUsata =
    QStringLiteral("Attenzione! Password già utilizzata da un'altro utente. Cambiare la password");

// Looks for the digest among the other users. A failed read also returns false, so the caller must
// test *errore before it takes the password as free.
bool passwordUsata(const QString &digest, int tranneId, bool *errore)
{
    MySql::Recordset rs;
    const bool letto = MySql::Esegui(0, rs, "select id from utilizzatori where password=? and id<>?",
                                     {digest, tranneId}, "passwordUsata");
    *errore = !letto;
    return letto && rs.RecordCount() > 0;
}

// The administrators among the users, `id` left out or `id` alone.
MySql::Conteggio amministratori(int id, bool tranne)
{
    return MySql::Conta(
        QString("select count(*) from utilizzatori where amministratore=1 and id") + (tranne ? "<>?" : "=?"), {id}, 0);
}

esiti::Esito nonVerificato(const QString &titolo, const QString &nonFatto)
{
    return esiti::Esito::Errore("!", titolo, "Impossibile verificare gli amministratori: " + nonFatto);
}

// Taking `id` away would leave no administrator: a count that could not be read refuses, with words
// of its own, what a count of none would refuse.
esiti::Esito ultimoAmministratore(int id, const QString &titolo, const QString &rifiuto, const QString &nonFatto)
{
    // Counts the administrators other than id. If user 5 is the only one the count is 0 and the
    // change is refused; with one more it goes through.
    const MySql::Conteggio altri = amministratori(id, true);
    if (!altri.Letto())
        return nonVerificato(titolo, nonFatto);
    if (altri.Oppure(0) == 0)
        return esiti::Esito::Errore("!", titolo, rifiuto);
    return {};
}

bool eAmministratore(int id)
{
    MySql::Recordset rs;
    // A failed read or a missing user counts as not being an administrator.
    return MySql::Esegui(0, rs, "select amministratore from utilizzatori where id=?", {id}, "eAmministratore") &&
           rs.RecordCount() > 0 && rs.TxtNum("amministratore") == "1";
}

esiti::Esito erroreDb()
{
    return esiti::Esito::Errore("#", "Errore", "Errore nella lettura degli utilizzatori");
}

// "dd/mm/yyyy" as "yyyy-mm-dd", or empty when the box does not hold a valid day.
QString giornoSql(const QString &testo)
{
    const QDate d = QDate::fromString(testo.trimmed(), "dd/MM/yyyy");
    return d.isValid() ? d.toString("yyyy-MM-dd") : QString();
}

} // namespace

const QStringList &ColonnePermessi()
{
    // The order matters, because CaricaUtenti fills permessi in this sequence. The names are also
    // columns of utilizzatori, and the list is what InvertiPermesso accepts as a column name.
    static const QStringList c{"amministratore", "importa",      "carichi",   "edita",   "esporta",
                               "letturisti",     "fatturazioni", "controlli", "storico", "funzioni_speciali"};
    return c;
}

bool CaricaUtenti(QList<Utente> &utenti)
{
    // Emptied before the query, so a failed load leaves an empty list and not the old users.
    utenti.clear();
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "select * from utilizzatori order by nome asc", {}, "CaricaUtenti"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        Utente u;
        u.id = rs.Txt("id");
        u.nome = rs.Txt("nome");
        // The stored digest is not handed on, just whether there is one.
        u.conPassword = !rs.Txt("password").isEmpty();
        for (const QString &c : ColonnePermessi())
            u.permessi << rs.Txt(c);
        u.enti = rs.Txt("enti");
        utenti << u;
    }
    return true;
}

esiti::Esito CreaUtente(int modalita, const QString &nome, const QString &password, int &nuovoId, bool conImpostazioni)
{
    // Stays 0 on every refusal; the real id is set after Commit succeeds.
    nuovoId = 0;
    const QString n = nome.trimmed();
    const QString p = password.trimmed();
    if (n.isEmpty())
        return esiti::Esito::Errore("!", "Dati Mancanti", "Non hai specificato il nome del nuovo utilizzatore");
    if (modalita == 1 && p.isEmpty())
        return esiti::Esito::Errore("!", "Dati Mancanti", "Non hai specificato la password del nuovo utilizzatore");
    // Without a log-in nobody signs in, so a user would never be used.
    if (modalita != 1 && modalita != 2)
        return esiti::Esito::Errore(
            "!", "Utilizzatori",
            "Gli utilizzatori si creano solo quando ZUX 4 chiede le credenziali di accesso. La modalità di accesso si "
            "imposta nel database principale, tabella system, colonna Credenziali_Accesso_Zux_4 (1 = solo password, "
            "2 = nome utente e password), e vale dal successivo avvio del programma");
    // From here on, each early return leaves without Commit.
    MySql::Transazione t(0);
    if (!t.Ok())
        return erroreDb();
    MySql::Recordset rs;
    if (modalita == 1) {
        // The digest is made here, so the password never travels inside a statement.
        const QString digest = main_prg::Md5Password(p);
        // With password-only access the password is what tells users apart, so it must be unique,
        // while equal names are allowed. The "for update" read belongs to the same transaction as
        // the insert, so the check and the write go together.
        if (!MySql::Esegui(0, rs, "select id from utilizzatori where password=? for update", {digest}, "CreaUtente"))
            return erroreDb();
        if (rs.RecordCount() > 0)
            return esiti::Esito::Errore("", TitoloPasswordUsata, TestoPasswordUsata);
        if (!MySql::Esegui(0, "insert into utilizzatori (nome, password) values (?, ?)", {n, digest}, "CreaUtente"))
            return erroreDb();
    } else {
        // In this mode the name must be unique. The user starts with an empty password, and the
        // password argument is not used.
        if (!MySql::Esegui(0, rs, "select id from utilizzatori where nome=? for update", {n}, "CreaUtente"))
            return erroreDb();
        if (rs.RecordCount() > 0)
            return esiti::Esito::Errore("", "Utilizzatori", "Attenzione! Nome già utilizzato");
        if (!MySql::Esegui(0, "insert into utilizzatori (nome, password) values (?, '')", {n}, "CreaUtente"))
            return erroreDb();
    }
    // The user and its settings are one change: an id not read stores neither.
    bool letto = false;
    // Taken before CopiaImpostazioniModello runs an insert of its own.
    const int id = MySql::UltimoIdInserito.toInt(&letto);
    if (!letto || id <= 0)
        return erroreDb();
    if (conImpostazioni && !CopiaImpostazioniModello(id, n))
        return esiti::Esito::Errore(
            "#", "Errore", "Impostazioni del nuovo utilizzatore non copiate: l'utilizzatore non è stato creato");
    if (!t.Commit())
        return erroreDb();
    nuovoId = id;
    return {};
}

bool CopiaImpostazioniModello(int nuovoId, const QString &nome)
{
    MySql::Transazione t(0);
    // The rows of id_utilizzatore 0 are the template. They are copied under the new id first,
    // because the update then finds the operatore row by that id and puts the user's name in it.
    // The function opens its own Transazione, so it can also be called outside CreaUtente.
    if (!t.Ok() ||
        !MySql::Esegui(0,
                       "insert into regedit (id_utilizzatore, sezione, chiave, valore) select ?, sezione, chiave, "
                       "valore from regedit where id_utilizzatore=0",
                       {nuovoId}, "CopiaImpostazioniModello") ||
        !MySql::Esegui(0, "update regedit set valore=? where id_utilizzatore=? and chiave='operatore'",
                       {nome.trimmed(), nuovoId}, "CopiaImpostazioniModello"))
        return false;
    return t.Commit();
}

esiti::Esito VerificaEliminazione(int id)
{
    // The signed-in user is refused before any query. A current id of 0 or less matches nobody
    // here.
    if (id == main_prg::IdUtilizzatore && id > 0)
        return esiti::Esito::Errore("!", "Eliminazione Utilizzatore",
                                    "Non è possibile eliminare l'utilizzatore con cui si è entrati");
    const QString titolo = QStringLiteral("Eliminazione Utilizzatore"),
                  nonFatto = QStringLiteral("l'utilizzatore non è stato eliminato");
    // Someone who is not an administrator, or an id with no row, can go without further checks.
    // The count of the others matters only when an administrator would be lost.
    const MySql::Conteggio lui = amministratori(id, false);
    if (!lui.Letto())
        return nonVerificato(titolo, nonFatto);
    if (lui.Oppure(0) == 0)
        return {};
    return ultimoAmministratore(id, titolo, "Non è possibile eliminare l'ultimo amministratore", nonFatto);
}

bool EliminaUtente(int id, bool impostazioniDaDb)
{
    // The user and the settings go together or not at all. The id must not be 0, since those
    // regedit rows are the template for new users.
    MySql::Transazione t(0);
    if (!t.Ok() || !MySql::Esegui(0, "delete from utilizzatori where id=?", {id}, "EliminaUtente"))
        return false;
    if (impostazioniDaDb && !MySql::Esegui(0, "delete from regedit where id_utilizzatore=?", {id}, "EliminaUtente"))
        return false;
    return t.Commit();
}

esiti::Esito RinominaUtente(int id, const QString &nomeAttuale, const QString &nuovo, bool *cambiato)
{
    *cambiato = false;
    const QString n = nuovo.trimmed();
    // A blank or unchanged name is a success that changes nothing: *cambiato stays false and lets
    // the caller tell the two cases apart. The pointer must not be null.
    if (n.isEmpty() || n == nomeAttuale)
        return {};
    if (!MySql::Esegui(0, "update utilizzatori set nome=? where id=?", {n, id}, "RinominaUtente"))
        return erroreDb();
    *cambiato = true;
    return {};
}

esiti::Esito CambiaPassword(int id, const QString &password, bool *cambiato)
{
    *cambiato = false;
    const QString p = password.trimmed();
    // An empty box means that the password stays as it is, not that it is removed.
    if (p.isEmpty())
        return {};
    const QString digest = main_prg::Md5Password(p);
    bool errore = false;
    // The user's own row is left out of the search, so typing the current password again is not
    // refused as a duplicate.
    if (passwordUsata(digest, id, &errore))
        return esiti::Esito::Errore("", TitoloPasswordUsata, TestoPasswordUsata);
    // A search that failed also returned false above, so errore is tested before the update can
    // run.
    if (errore || !MySql::Esegui(0, "update utilizzatori set password=? where id=?", {digest, id}, "CambiaPassword"))
        return erroreDb();
    *cambiato = true;
    return {};
}

esiti::Esito InvertiPermesso(int id, const QString &colonna, const QString &cella)
{
    // The column name is joined into the statement below, where a placeholder cannot stand for it,
    // so only names from the list get through.
    if (!ColonnePermessi().contains(colonna))
        return esiti::Esito::Errore("#", "Errore", "Permesso sconosciuto");
    // The new value is the opposite of what the cell shows: "1" gives 0, and other text, even an
    // empty cell, gives 1.
    const int nuovo = cella.trimmed() == "1" ? 0 : 1;
    // Only taking the permission away needs these checks; granting it cannot leave the
    // installation without administrators.
    if (colonna == "amministratore" && nuovo == 0) {
        // Neither a lock-out of the user at work nor an installation without administrators.
        if (id == main_prg::IdUtilizzatore && main_prg::ModalitaAccesso > 0)
            return esiti::Esito::Errore("!", "Permessi",
                                        "Non è possibile togliere il permesso di amministratore a se stessi");
        if (esiti::Esito e =
                ultimoAmministratore(id, "Permessi", "Non è possibile togliere il permesso all'ultimo amministratore",
                                     "il permesso non è stato cambiato");
            !e.ok)
            return e;
    }
    if (!MySql::Esegui(0, "update utilizzatori set " + colonna + "=? where id=?", {nuovo, id}, "InvertiPermesso"))
        return erroreDb();
    return {};
}

bool ImpostaEnti(int id, const QString &enti)
{
    return MySql::Esegui(0, "update utilizzatori set enti=? where id=?", {enti, id}, "ImpostaEnti");
}

bool AmministratoreAttivo()
{
    // With no log-in there is no user to ask, so everyone counts as an administrator. Otherwise a
    // failed read gives false.
    return main_prg::ModalitaAccesso <= 0 || eAmministratore(main_prg::IdUtilizzatore);
}

QStringList AzioniLog()
{
    // FiltraLog compares the chosen text with ul.azione by equality, so an entry reworded here no
    // longer finds the rows stored under the old wording.
    return {"Carico letture",
            "Edita Lettura-Elimina lettura",
            "Edita Lettura-Salva lettura",
            "Edita Lettura-Chiudi cart in",
            "Edita Lettura-Elimina foto",
            "Funzione Speciale",
            "Lavorazioni-Censimenti",
            "Lavorazioni-Elimina lavorazione",
            "Lavorazioni-Importa lavorazione",
            "Gestione date limite",
            "INVERTI FOTO",
            "Verifica controlli"};
}

esiti::Esito FiltraLog(const FiltroLog &f, MySql::Recordset &rs)
{
    // Emptied at once, so a refusal does not leave the rows of an earlier search in the caller's
    // hands.
    rs.Riempi({}, {});
    QStringList condizioni;
    QVariantList valori;
    const QString da = giornoSql(f.dataDa), a = giornoSql(f.dataA);
    if (!da.isEmpty()) {
        // Each condition is added together with its value, because the placeholders are filled by
        // position. date() drops the time, so the last day is included up to midnight.
        condizioni << "date(ul.data) >= ?";
        valori << da;
    }
    if (!a.isEmpty()) {
        condizioni << "date(ul.data) <= ?";
        valori << a;
    }
    if (!f.utente.isEmpty()) {
        MySql::Recordset u;
        if (MySql::Esegui(0, u, "select id from utilizzatori where nome=?", {f.utente}, "FiltraLog") &&
            u.RecordCount() == 1) {
            condizioni << "ul.id_utilizzatore = ?";
            valori << u.TxtNum("id").toInt();
        }
    }
    if (!f.azione.isEmpty()) {
        condizioni << "ul.azione = ?";
        valori << f.azione;
    }
    if (!f.lavorazione.isEmpty()) {
        condizioni << "ul.lavorazione_progressivo = ?";
        valori << f.lavorazione;
    }
    // Date boxes that hold no valid day give no condition: refused like empty ones.
    if (condizioni.isEmpty())
        return esiti::Esito::Errore("", "Utilizzatori", "Attenzione, compilare almeno un campo");
    MySql::Recordset r;
    // The join leaves out log rows whose user is no longer in utilizzatori. The result goes to a
    // local recordset, and rs receives it only once it has been accepted.
    if (!MySql::Esegui(0, r,
                       "select ul.data as data, ul.lavorazione_progressivo as lavorazione, u.nome as nome, "
                       "ul.azione as azione, ul.log as log, ul.id_utilizzatore from utilizzatori_logs ul join "
                       "utilizzatori u on ul.id_utilizzatore = u.id where " +
                           condizioni.join(" and ") + " limit " + QString::number(LimiteRigheLog),
                       valori, "FiltraLog"))
        return esiti::Esito::Errore("#", "Errore", "Errore nella lettura del log");
    // The limit in the statement cuts the result, so a count equal to it may hide further rows.
    // Even a search with exactly that many is refused.
    if (r.RecordCount() >= LimiteRigheLog)
        return esiti::Esito::Errore(
            "", "Utilizzatori",
            "Attenzione, il filtro impostato ritorna più di 1000 record, attivare un filtro più selettivo");
    rs = r;
    return {};
}

esiti::Esito VerificaControllo(const QString &lavorazione, const QString &sequenza, QString &risposta)
{
    risposta.clear();
    if (lavorazione.trimmed().isEmpty() || sequenza.trimmed().isEmpty())
        return esiti::Esito::Errore("", "Utilizzatori", "Attenzione, compilare il campo lavorazione e sequenza");
    // Text that is not a whole number cannot match a row, so it gets the same answer as a sequence
    // that is not there.
    if (!Fuzioni::IsIntero(sequenza) || !Fuzioni::IsIntero(lavorazione))
        return esiti::Esito::Errore("", "Utilizzatori", "Attenzione! sequenza non trovata");
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select controllata_da from letture where progressivo=? and sequenza=?",
                       {lavorazione.trimmed().toLongLong(), sequenza.trimmed().toLongLong()}, "VerificaControllo"))
        return esiti::Esito::Errore("#", "Errore", "Errore nella lettura della sequenza");
    if (rs.RecordCount() == 0)
        return esiti::Esito::Errore("", "Utilizzatori", "Attenzione! sequenza non trovata");
    // The answer needs a single row: with several it would be unclear whose mark to report.
    if (rs.RecordCount() > 1)
        return esiti::Esito::Errore("", "Utilizzatori",
                                    "Attenzione! problema nel trovare la sequenza. Contattare l'assistenza");
    // The field holds the mark, the operator's id and the day, split by semicolons:
    // "A;7;05/03/2024" reads as mark A, operator 7, 05/03/2024.
    const QStringList parti = rs.Txt("controllata_da").split(';');
    // Fewer than three parts or an empty mark means that the reading was not marked. This is a
    // valid answer, not an error.
    if (parti.size() < 3 || parti[0].isEmpty()) {
        risposta = "Il record non è stato contrassegnato";
        return {};
    }
    // Stays empty when the id is not a number, the user is gone or the read fails; the answer then
    // still shows the id.
    QString nome;
    MySql::Recordset u;
    if (Fuzioni::IsIntero(parti[1]) &&
        MySql::Esegui(0, u, "select nome from utilizzatori where id=?", {parti[1].trimmed().toInt()},
                      "VerificaControllo") &&
        u.RecordCount() > 0)
        nome = u.Txt("nome");
    // mid(2) with join puts back any semicolons found after the second one, so the last part is
    // shown whole.
    risposta = "Il record è stato contrassegnato con " + parti[0] + " dall'operatore '" + parti[1] + " - " + nome +
               "' il giorno " + parti.mid(2).join(';');
    return {};
}

} // namespace letturisti
