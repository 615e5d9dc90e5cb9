/*
 * Changes the street order directly in the window's scratch table, where `ordine_vie` 0 marks a
 * row outside the order and a positive value gives its street's place. RiportaASinistra and
 * TogliVia send rows back to 0, AccodaVia and Incastra bring rows at 0 into the order, and Incolla
 * and CambiaIndice renumber those already in it. The readings in `letture` stay untouched until
 * Salva copies the order over by id. Changes that need several updates run in one transaction.
 */
#include "addresses/Ordinamento_Spostamenti.h"

#include "addresses/Ordinamento_Vie.h"
#include "startup/MySql.h"

#include <QRegularExpression>

namespace ordinamento {

namespace {

// Turns a statement's outcome into a result. It reads MySql::UltimoErrore at the moment of the
// call, so no other statement may run between the failure and this.
esiti::Esito Fatto(bool ok, const QString &titolo)
{
    if (ok)
        return esiti::Esito::Riuscito();
    return esiti::Esito::Errore("#", titolo, "Errore imprevisto [ " + MySql::UltimoErrore + " ]");
}

// Builds the placeholders of an IN list: 3 gives "?,?,?". For 0 the text is empty and "IN ()" is
// not valid SQL, which is why RiportaASinistra turns an empty list away first.
QString Segnaposti(qsizetype n)
{
    QStringList s;
    for (qsizetype i = 0; i < n; ++i)
        s << "?";
    return s.join(",");
}

} // namespace

esiti::Esito RiportaASinistra(Finestra f, const QList<qint64> &indici, const Filtro &aree)
{
    if (indici.isEmpty())
        return esiti::Esito::Errore("!", "Ordinamento",
                                    "Processo concluso prematuramente. Non sono state trovate vie selezionate.");
    QVariantList valori;
    for (qint64 i : indici)
        valori << i;
    // The area condition stands after the IN list in the statement, so its values are bound after
    // the indexes.
    valori += aree.valori;
    return Fatto(MySql::Esegui(1,
                               "UPDATE " + TipoDi(f).tabella + " SET ordine_vie=0 WHERE ordine_vie IN (" +
                                   Segnaposti(indici.size()) + ") " + aree.sql,
                               valori, "RiportaASinistra"),
                 "Ordinamento");
}

// Works in three steps: park the cut street, shift those in between, then bring it back from the
// parking index. Without parking, the shifted streets would run into the cut street's index and
// the last step could not tell them apart. The whole scratch table is renumbered, with no area
// filter.
esiti::Esito Incolla(Finestra f, qint64 taglia, qint64 incolla, qint64 &nuovo)
{
    const QString t = TipoDi(f).tabella;
    const bool sale = taglia >= incolla;
    // Moving 5 above 2 turns 2, 3, 4 into 3, 4, 5 and gives the cut street 2. Moving 2 above 5
    // turns 3, 4 into 2, 3 and gives it 4, since the target stays at 5. With equal indexes nothing
    // shifts and the street returns to its own place.
    nuovo = sale ? incolla : incolla - 1;
    MySql::Transazione tr(1);
    const bool ok =
        tr.Ok() &&
        MySql::Esegui(1, "UPDATE " + t + " SET ordine_vie=? WHERE ordine_vie=?", {IndiceParcheggio, taglia},
                      "Incolla") &&
        MySql::Esegui(1,
                      sale ? "UPDATE " + t + " SET ordine_vie=ordine_vie+1 WHERE ordine_vie<? AND ordine_vie>=?"
                           : "UPDATE " + t + " SET ordine_vie=ordine_vie-1 WHERE ordine_vie>? AND ordine_vie<?",
                      {taglia, incolla}, "Incolla") &&
        MySql::Esegui(1, "UPDATE " + t + " SET ordine_vie=? WHERE ordine_vie=?", {nuovo, IndiceParcheggio},
                      "Incolla") &&
        tr.Commit();
    return Fatto(ok, "Ordinamento");
}

Risposta LeggiIndice(const QString &testo, qint64 &indice)
{
    const QString t = testo.trimmed();
    if (t.compare("x", Qt::CaseInsensitive) == 0)
        return Risposta::Annulla;
    // Whole numbers only: "1,5" or "1e3" would pass a looser numeric test.
    static const QRegularExpression intero("^[0-9]{1,7}$");
    if (!intero.match(t).hasMatch())
        return Risposta::Ripeti;
    const qint64 n = t.toLongLong();
    // The pattern still lets 0 and 9999999 through: the first would mean "not ordered", the second
    // is the parking index. "0007" is accepted as 7.
    if (n <= 0 || n >= IndiceParcheggio)
        return Risposta::Ripeti;
    indice = n;
    return Risposta::Numero;
}

// Shifts no other street: changing 3 to 8 while 8 is in use leaves both streets under index 8.
esiti::Esito CambiaIndice(Finestra f, qint64 vecchio, qint64 nuovo)
{
    return Fatto(MySql::Esegui(1, "UPDATE " + TipoDi(f).tabella + " SET ordine_vie=? WHERE ordine_vie=?",
                               {nuovo, vecchio}, "CambiaIndice"),
                 "Ordinamento");
}

esiti::Esito Incastra(Finestra f, const QStringList &vie, const std::function<void(int)> &avanzamento)
{
    const QString t = TipoDi(f).tabella;
    MySql::Transazione tr(1);
    bool ok = tr.Ok();
    for (int i = 0; ok && i < vie.size(); ++i) {
        // Called before the name is looked at, so the progress also counts blank names and streets
        // that have no ordered index.
        if (avanzamento)
            avanzamento(i + 1);
        const QString via = vie[i].trimmed();
        if (via.isEmpty())
            continue;
        MySql::Recordset rs;
        // The lowest index, so that a street standing at several indices always joins the same one.
        ok = MySql::Esegui(1, rs, "SELECT MIN(ordine_vie) AS k FROM " + t + " WHERE indirizzo=? AND ordine_vie<>0",
                           {via}, "Incastra");
        // MIN over no rows still gives one row, holding null: the street has no place to join and
        // stays unordered. After a failed read, the loop condition ends the run.
        if (!ok || rs.Field("k").isNull())
            continue;
        const qint64 k = rs.Field("k").toLongLong();
        ok = MySql::Esegui(1, "UPDATE " + t + " SET ordine_vie=? WHERE indirizzo=? AND ordine_vie=0", {k, via},
                           "Incastra") &&
             MySql::Esegui(1,
                           "UPDATE " + t +
                               " SET ordine_civici=IF(civico REGEXP '[0-9]', 0, CAST(civico AS UNSIGNED)) "
                               "WHERE indirizzo=? AND ordine_vie=?",
                           {via, k}, "Incastra");
    }
    return Fatto(ok && tr.Commit(), "Ordinamento");
}

// The new index is one past the highest in the whole table, not just in the opened areas: with a
// maximum of 7 the street gets 8, and in an empty order it gets 1. House number "12A" is ordered
// as 12, and one without digits as 0.
esiti::Esito AccodaVia(Finestra f, const QString &via, const Filtro &aree, qint64 &spostate)
{
    const QString t = TipoDi(f).tabella;
    spostate = 0;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "SELECT IFNULL(MAX(ordine_vie), 0) + 1 AS p FROM " + t, {}, "SpostaCivici"))
        return Fatto(false, "Attezione");
    QVariantList valori{rs.Field("p").toLongLong(), via};
    valori += aree.valori;
    const bool ok = MySql::Esegui(
        1,
        "UPDATE " + t + " SET ordine_vie=?, ordine_civici=" + "IF(civico REGEXP '[0-9]', CAST(civico AS UNSIGNED), 0)" +
            " WHERE indirizzo=? AND ordine_vie=0 " + aree.sql,
        valori, "SpostaCivici");
    spostate = ok ? MySql::RigheModificate : 0;
    return Fatto(ok, "Attezione");
}

// Asks for both index and name, so another street sharing the index keeps its place. Unlike
// RiportaASinistra, it also clears the house-number order.
esiti::Esito TogliVia(Finestra f, const QString &via, qint64 indice, const Filtro &aree)
{
    QVariantList valori{indice, via};
    valori += aree.valori;
    return Fatto(MySql::Esegui(1,
                               "UPDATE " + TipoDi(f).tabella +
                                   " SET ordine_vie=0, ordine_civici=0 WHERE ordine_vie=? AND indirizzo=? " + aree.sql,
                               valori, "SpostaCivici"),
                 "Attezione");
}

esiti::Esito AccodaTutte(Finestra f, const QString &filtroSx, const Filtro &aree)
{
    QVector<RigaVia> righe;
    QString errore;
    if (!LeggiVie(f, false, filtroSx, aree, righe, errore))
        return esiti::Esito::Errore("#", "Attenzione", "Ordine Vie [ " + errore + " ]");
    // Every street or none: a failure halfway leaves the lists as they were.
    esiti::Esito e = esiti::Esito::Riuscito();
    MySql::Transazione tr(1);
    if (!tr.Ok())
        return Fatto(false, "Attezione");
    // The list was read before the first move, so the moves do not disturb the loop. Each
    // AccodaVia looks up the maximum again and so lands behind the street moved just before it.
    for (const RigaVia &r : righe) {
        qint64 spostate = 0;
        e = AccodaVia(f, r.via, aree, spostate);
        // Leaving here skips the Commit, so the streets already moved in this run are not kept.
        if (!e.ok)
            return e;
    }
    return tr.Commit() ? e : Fatto(false, "Attezione");
}

esiti::Esito Salva(Finestra f, const QString &idLavorazione)
{
    const Tipo &t = TipoDi(f);
    const QString titolo = "Salvataggio Ordinamento";
    const auto errore = [&](const QString &testo) {
        return esiti::Esito::Errore("#", titolo,
                                    "Errore nel salvare l'ordinamento appena fatto [ " + testo +
                                        " ] Contattare subito l'assistenza");
    };
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "SELECT COUNT(*) AS n FROM " + t.tabella, {}, "Salva"))
        return errore(MySql::UltimoErrore);
    // An empty scratch table would make the join below match nothing and still report success.
    if (rs.TxtNum("n") == "0")
        return errore("nessuna via aperta");
    // Only the open work order's readings: the scratch table may hold another's rows.
    QString imposta = "l.ordine_vie=IFNULL(r.ordine_vie, 0), l.ordine_civici=IFNULL(r.ordine_civici, 0)";
    // These columns are copied for the zone/book window alone. A null order value is saved as 0,
    // the mark of a reading that is not ordered.
    if (f == Finestra::ZoneLibri)
        imposta += ", l.progressivo_istruzione=IFNULL(r.progressivo_istruzione, 0), l.zona=r.zona, l.libro=r.libro, "
                   "l.pagina=r.pagina";
    MySql::Transazione tr(1);
    const bool ok = tr.Ok() &&
                    MySql::Esegui(1,
                                  "UPDATE letture l JOIN " + t.tabella + " r ON r.id=l.id SET " + imposta +
                                      " WHERE l.lavorazione_id=?",
                                  {idLavorazione.toLongLong()}, "Salva") &&
                    tr.Commit();
    return ok ? esiti::Esito::Riuscito() : errore(MySql::UltimoErrore);
}

} // namespace ordinamento
