/*
 * Reads contracts for the pickers and turns the user's client list into conditions with bound
 * values. Both contract readers share one select and one row mapping, daRiga. EntiUtente parses
 * the list into whole ids, and the text builders give placeholders whose number must match the
 * values from Valori.
 */
#include "shared/windows/Scelte_Dati.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"

namespace scelte {

namespace {

// Contract, client name and supply description in one row; the notice rules are ladder columns,
// read by name so that a schema without them reads them as off.
const QString selectContratti =
    "select a.*, e.ente_nome, f.fornitura_descrizione from appalto a left join ente e on e.ente_id = a.appalto_ente_id "
    "left join fornitura f on f.fornitura_id = a.appalto_fornitura and f.fornitura_tipo = a.appalto_tipo ";

Contratto daRiga(const MySql::Recordset &rs)
{
    Contratto c;
    c.id = rs.TxtNum("appalto_id").toInt();
    c.enteId = rs.TxtNum("appalto_ente_id").toInt();
    c.ente = rs.Txt("ente_nome");
    c.fornituraId = rs.Txt("appalto_fornitura");
    c.fornituraTipo = rs.Txt("appalto_tipo");
    c.fornituraDescrizione = rs.Txt("fornitura_descrizione");
    c.legge218 = rs.TxtNum("legge_218").toInt() != 0;
    c.legge609 = rs.TxtNum("legge_609").toInt() != 0;
    return c;
}

} // namespace

bool LeggiContratto(int appaltoId, Contratto &c)
{
    // Reset first, so a failed read or a missing row leaves an empty contract; a missing row still
    // returns true.
    c = Contratto{};
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(0, rs, selectContratti + "where a.appalto_id = ?", {appaltoId}))
        return false;
    if (!rs.Eof())
        c = daRiga(rs);
    return true;
}

bool ContrattiDelCliente(int enteId, QList<Contratto> &contratti)
{
    contratti.clear();
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(
            0, rs,
            selectContratti + "where a.appalto_ente_id = ? and a.appalto_id between 1 and 200 order by a.appalto_id",
            {enteId}))
        return false;
    for (; !rs.Eof(); rs.MoveNext())
        contratti.append(daRiga(rs));
    return true;
}

QList<int> NumeriInteri(const QStringList &testi)
{
    QList<int> numeri;
    for (const QString &t : testi) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        // Both tests must pass: toInt also refuses numbers too large for an int. "3, x, 12" split
        // at the commas gives 3 and 12.
        if (ok && Fuzioni::IsIntero(t))
            numeri.append(n);
    }
    return numeri;
}

FiltroEnti EntiUtente()
{
    FiltroEnti f;
    const QString lista = Fuzioni::Trim(main_prg::EntiUtilizzatore);
    // Taken from the text, not from the parsed ids: a list such as "x" limits the user to no
    // client instead of opening all of them.
    f.attivo = !lista.isEmpty();
    if (f.attivo)
        f.id = NumeriInteri(lista.split(','));
    return f;
}

QString FiltroEntiLetturisti(const FiltroEnti &f)
{
    if (!f.attivo)
        return " and 1=1 ";
    QStringList condizioni;
    for (qsizetype i = 0; i < f.id.size(); ++i)
        condizioni << "FIND_IN_SET(?, REPLACE(enti,' ','')) > 0";
    // An active filter needs at least one id here, since none would leave empty parentheses in the
    // statement; letturisti returns before calling in that case.
    return " AND (" + condizioni.join(" OR ") + ") ";
}

QString Segnaposti(qsizetype n)
{
    QStringList p;
    for (qsizetype i = 0; i < n; ++i)
        p << "?";
    return p.join(", ");
}

QVariantList Valori(const QList<int> &numeri)
{
    QVariantList v;
    for (int n : numeri)
        v << n;
    return v;
}

} // namespace scelte
