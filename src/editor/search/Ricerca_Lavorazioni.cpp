/*
 * Finds readings across work orders from any mix of meter, customer and serial filters, and
 * returns them as grid lines. Cerca collects the conditions and their bound values in a Condizioni
 * object, builds one statement from it and checks the number of rows before filling the result.
 * The columns searched and selected depend on the switches in the request, which tell which
 * columns the caller has available.
 */
#include "editor/search/Ricerca_Lavorazioni.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace ricerca {

namespace {

// Holds a growing where clause and its values; aggiungi extends both at once, so placeholders and
// values keep the same order.
struct Condizioni {
    QString sql;
    QVariantList valori;

    void aggiungi(const QString &condizione, const QVariantList &v = {})
    {
        sql += " and " + condizione;
        valori += v;
    }
    // A field compared as a number: a typed text that is not a whole number matches nothing.
    void numero(const QString &colonna, const Filtro &f)
    {
        const QString t = f.testo.trimmed();
        // The impossible condition leaves the statement valid, so a bad number ends in the
        // ordinary "nothing found" answer instead of a database error.
        if (!Fuzioni::IsIntero(t) || t.startsWith('-')) {
            aggiungi("1=0");
            return;
        }
        // Without the whole-word option the end of the column is compared as a number. Typing 0123
        // gives right(column,4)=123, which matches a code ending in 0123: the length counts the
        // typed zeros, the value does not.
        if (f.parolaIntera)
            aggiungi(colonna + "=?", {t.toULongLong()});
        else
            aggiungi("right(" + colonna + "," + QString::number(t.size()) + ")=?", {t.toULongLong()});
    }
    void testo(const QString &colonna, const Filtro &f)
    {
        if (f.parolaIntera)
            aggiungi(colonna + "=?", {f.testo});
        else
            aggiungi("right(" + colonna + "," + QString::number(f.testo.size()) + ")=?", {f.testo});
    }
    // A search for an ending becomes a search for a beginning on the reversed column: typing 123
    // looks for 321%. An index can serve such a prefix, but not the right() comparison used when
    // the reversed column does not exist.
    void invertito(const QString &colonna, const QString &invertita, bool esiste, const Filtro &f)
    {
        if (!f.parolaIntera && esiste)
            aggiungi(invertita + " like ?", {Fuzioni::LikeLetterale(Fuzioni::RovesciaStringa(f.testo)) + '%'});
        else
            testo(colonna, f);
    }
};

} // namespace

const QStringList &Intestazioni()
{
    static const QStringList h{"id",      "Lavorazione", "Data Lav.", "Codice utente", "PDR",   "PDP",
                               "Lettura", "Matricola",   "Utente",    "Indirizzo",     "Comune"};
    return h;
}

bool HaFiltri(const Richiesta &r)
{
    // The client alone does not count as a filter, and a pdp text is ignored while pdp codes are
    // off.
    return !r.pdr.testo.isEmpty() || !r.codiceUtente.testo.isEmpty() || !r.utente.testo.isEmpty() ||
           !r.matricola.testo.isEmpty() || (r.pdpAttiva && !r.pdp.testo.isEmpty());
}

esiti::Esito Cerca(const Richiesta &r, QVector<QStringList> &righe)
{
    righe.clear();
    if (!HaFiltri(r))
        return esiti::Esito::Errore("", {}, "Attenzione, impostare almento un filtro");
    Condizioni c;
    // The neutral start lets every added condition begin with " and ".
    c.sql = "1=1";
    if (!r.ente.isEmpty())
        c.aggiungi("le.codice_ente=?", {r.ente});
    if (!r.pdr.testo.isEmpty()) {
        if (r.padre)
            c.testo("le.matricola_contatore_padre", r.pdr);
        else
            c.numero("le.pdr", r.pdr);
    }
    if (!r.codiceUtente.testo.isEmpty())
        c.numero("le.codice_utente", r.codiceUtente);
    if (!r.utente.testo.isEmpty()) {
        // The customer's name is searched anywhere in the column, not only at its end as the codes
        // are.
        if (r.utente.parolaIntera)
            c.aggiungi("le.utente=?", {r.utente.testo});
        else
            c.aggiungi("le.utente like ?", {'%' + Fuzioni::LikeLetterale(r.utente.testo) + '%'});
    }
    if (!r.matricola.testo.isEmpty())
        c.invertito("le.matricola", "le.matricola_invertita", r.matricolaInvertita, r.matricola);
    if (r.pdpAttiva && !r.pdp.testo.isEmpty())
        c.invertito("le.pdp", "le.pdp_invertito", r.pdpInvertito, r.pdp);
    const QString sql =
        "select le.id, le.progressivo, (select lavorazione_data_in from " + MySql::DBMain +
        ".lavorazione l where l.lavorazione_id=le.lavorazione_id) as data_lav, le.codice_utente, " +
        (r.padre ? QStringLiteral("le.matricola_contatore_padre as pdr") : QStringLiteral("le.pdr")) +
        (r.pdpAttiva ? QStringLiteral(", le.pdp") : QString()) +
        ", le.matricola, le.utente, le.indirizzo, le.civico, le.comune, le.stato, le.lettura from letture le where " +
        c.sql + " order by le.progressivo desc limit " + QString::number(MassimoRisultati + 1);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, c.valori, "ricerca su lavorazioni"))
        return esiti::Esito::Errore("#", {}, "Errore nella ricerca: " + MySql::UltimoErrore);
    if (rs.RecordCount() == 0)
        return esiti::Esito::Errore("", {}, "Attenzione, nessuna utenza soddisfa i criteri di ricerca impostati");
    // The limit is one above the maximum, so 101 rows mean "too many" while exactly 100 are still
    // listed.
    if (rs.RecordCount() > MassimoRisultati)
        return esiti::Esito::Errore(
            "", {}, "Attenzione, il filtro selezionato restituisce più di 100 record, sistemare i criteri di ricerca");
    // The pdp cell stays in place, empty, when that column was not selected; without it the later
    // cells would shift under the wrong headers.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        righe << QStringList{rs.Txt("id"),       rs.Txt("progressivo"),
                             rs.Txt("data_lav"), rs.Txt("codice_utente"),
                             rs.Txt("pdr"),      r.pdpAttiva ? rs.Txt("pdp") : QString(),
                             rs.Txt("lettura"),  rs.Txt("matricola"),
                             rs.Txt("utente"),   rs.Txt("indirizzo"),
                             rs.Txt("comune")};
    return esiti::Esito::Riuscito();
}

} // namespace ricerca
