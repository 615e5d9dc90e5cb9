/*
 * Reads the address variants by state and moves rows from one state to another. The state lives in
 * two columns: normalizzato says whether a row has been sorted, and padre is 0 for a parent or the
 * id of the parent for a child. Leggi turns the requested list into a condition on those columns,
 * while each change is a list of statements handed to the local Esegui, which commits them
 * together or reports an error.
 */
#include "addresses/Anagrafiche_Normalizzate.h"

#include "startup/MySql.h"

namespace anagrafiche {

bool Leggi(Lista lista, qint64 padre, QVector<Anagrafica> &righe, QString &errore)
{
    righe.clear();
    QString dove;
    QVariantList valori;
    switch (lista) {
    case Lista::NonRiconosciute:
        dove = "normalizzato=0";
        break;
    case Lista::Padri:
        dove = "normalizzato=1 AND padre=0";
        break;
    case Lista::Figli:
        // With no parent given, the children of all parents are listed. The other two lists ignore
        // `padre`.
        dove = padre > 0 ? "normalizzato=1 AND padre=?" : "normalizzato=1 AND padre>0";
        if (padre > 0)
            valori << padre;
        break;
    }
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "SELECT id, provincia, comune, localita, cap, indirizzo, padre, indirizzo_padre FROM "
                       "anagrafiche_normalizzate WHERE " +
                           dove + " ORDER BY provincia, comune, localita, cap, indirizzo, id",
                       valori, "UniformaAnagrafiche")) {
        errore = MySql::UltimoErrore;
        return false;
    }
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        righe.append({rs.Field("id").toLongLong(), rs.Txt("provincia"), rs.Txt("comune"), rs.Txt("localita"),
                      rs.Txt("cap"), rs.Txt("indirizzo"), rs.TxtNum("padre").toLongLong(), rs.Txt("indirizzo_padre")});
    return true;
}

namespace {

// After the first failure the && skips the remaining statements and the commit. An empty list,
// such as Attacca gets with no children, commits nothing and succeeds.
esiti::Esito Esegui(const QList<QPair<QString, QVariantList>> &istruzioni)
{
    MySql::Transazione tr(1);
    bool ok = tr.Ok();
    for (const auto &i : istruzioni)
        ok = ok && MySql::Esegui(1, i.first, i.second, "UniformaAnagrafiche");
    if (ok && tr.Commit())
        return esiti::Esito::Riuscito();
    return esiti::Esito::Errore("#", "Uniforma Anagrafiche", "Errore imprevisto [ " + MySql::UltimoErrore + " ]");
}

// Values are bound in the order parent id, parent text, row id.
const QString Figlio =
    QStringLiteral("UPDATE anagrafiche_normalizzate SET normalizzato=1, padre=?, indirizzo_padre=? WHERE id=?");

} // namespace

esiti::Esito NormalizzaDiretta(qint64 id)
{
    return Esegui({{"UPDATE anagrafiche_normalizzate SET normalizzato=1 WHERE id=?", {id}}});
}

esiti::Esito AnnullaPadre(qint64 id)
{
    return Esegui({{"UPDATE anagrafiche_normalizzate SET normalizzato=0 WHERE id=?", {id}}});
}

esiti::Esito Attacca(const QList<qint64> &figli, qint64 padre, const QString &indirizzoPadre)
{
    QList<QPair<QString, QVariantList>> istruzioni;
    for (qint64 f : figli)
        istruzioni.append({Figlio, {padre, indirizzoPadre, f}});
    return Esegui(istruzioni);
}

esiti::Esito Rimpiazza(qint64 nuovo, const QString &indirizzoNuovo, qint64 padre)
{
    // The new parent may itself have been a child, so its padre is cleared. With nuovo 12 and
    // padre 7, row 12 gets padre=0 and row 7 gets padre=12.
    return Esegui({{"UPDATE anagrafiche_normalizzate SET normalizzato=1, padre=0 WHERE id=?", {nuovo}},
                   {Figlio, {nuovo, indirizzoNuovo, padre}}});
}

// The parent is cleared as well, because NormalizzaDiretta sets only normalizzato and would
// otherwise bring the row back as a child.
esiti::Esito Stacca(qint64 id)
{
    return Esegui(
        {{"UPDATE anagrafiche_normalizzate SET normalizzato=0, padre=0, indirizzo_padre='' WHERE id=?", {id}}});
}

esiti::Esito Ripristina()
{
    // Both in one transaction: a failed copy must not leave the table empty.
    return Esegui({{"DELETE FROM anagrafiche_normalizzate", {}},
                   {"INSERT INTO anagrafiche_normalizzate SELECT * FROM anagrafiche_normalizzate_archivio", {}}});
}

} // namespace anagrafiche
