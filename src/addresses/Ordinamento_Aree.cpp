/*
 * Builds the area list of a street-order window and works on that window's scratch table.
 * CaricaAree reads the areas, FiltroAree turns the ticked ones into one condition, and the same
 * Filtro then narrows letture in ApriAree and the scratch table in AzzeraAree, which works because
 * both area columns are among the copied ones. ApriAree and AzzeraAree do not look at the claim
 * themselves, so the caller takes it with PrendiTabella first and gives it back with
 * LasciaTabella.
 */
#include "addresses/Ordinamento_Aree.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/MySql_Prese.h"

namespace ordinamento {

const Tipo &TipoDi(Finestra f)
{
    // The column names serve both the INSERT and the SELECT of ApriAree, so each must exist under
    // the same name in letture and in the scratch table.
    static const Tipo comuni{"riordini_vie",
                             "comune",
                             "localita",
                             {"id", "ordine_vie", "ordine_civici", "indirizzo", "civico", "localita", "comune"}};
    static const Tipo zone{"riordini_vie_da_zonalibro",
                           "zona",
                           "libro",
                           {"id", "ordine_vie", "ordine_civici", "indirizzo", "civico", "libro", "zona", "pagina",
                            "progressivo_istruzione", "comune", "localita", "barrato", "scala", "piano", "interno"}};
    return f == Finestra::Comuni ? comuni : zone;
}

QString StatoArea(qint64 letture, qint64 ordinate)
{
    // Tested first, so an area with 0 of 0 counts as ordered. Of 10 readings, 10 ordered gives the
    // first state, 0 the second and 4 the last.
    if (letture == ordinate)
        return QStringLiteral("ORDINATE");
    if (ordinate == 0)
        return QStringLiteral("NON ORDINATE");
    return QStringLiteral("PARZ. ORDINATE");
}

bool CaricaAree(Finestra f, const QString &idLavorazione, QVector<Area> &aree, QString &errore)
{
    // The column names are put into the text because a placeholder can only stand for a value;
    // they come from TipoDi, not from the user.
    const Tipo &t = TipoDi(f);
    aree.clear();
    // COUNT leaves out a null street index while the sum counts it as ordered, as the states expect.
    const QString sql = QStringLiteral("SELECT %1, %2, COUNT(ordine_vie) AS numeroletture, "
                                       "SUM(IF(ordine_vie=0, 0, 1)) AS ordinate FROM letture "
                                       "WHERE lavorazione_id=? GROUP BY %1, %2 ORDER BY %1, %2")
                            .arg(t.colonnaA, t.colonnaB);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, {idLavorazione.toLongLong()}, "CaricaAree")) {
        errore = MySql::UltimoErrore;
        return false;
    }
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Area a;
        a.a = rs.Txt(t.colonnaA).trimmed();
        a.b = rs.Txt(t.colonnaB).trimmed();
        a.letture = rs.TxtNum("numeroletture").toLongLong();
        a.ordinate = rs.TxtNum("ordinate").toLongLong();
        aree << a;
    }
    return true;
}

namespace {

// One area's conditions: each filled cell names its column; an area of two empty cells opens the
// readings whose two columns are both empty or null, so it never leaves a dangling " or ".
QString TermineArea(const Tipo &t, const Area &a, QVariantList &valori)
{
    // Adds nothing to `valori`, since this condition has no placeholder.
    if (a.a.isEmpty() && a.b.isEmpty())
        return QStringLiteral(" (COALESCE(%1,'')='' and COALESCE(%2,'')='') ").arg(t.colonnaA, t.colonnaB);
    if (!a.a.isEmpty() && !a.b.isEmpty()) {
        // Values go in the order of their placeholders, A before B; swapping them would look for
        // the locality among the municipalities.
        valori << a.a << a.b;
        return QStringLiteral(" ( %1=? and  %2=? ) ").arg(t.colonnaA, t.colonnaB);
    }
    const bool soloB = !a.b.isEmpty();
    valori << (soloB ? a.b : a.a);
    return QStringLiteral(" %1=? ").arg(soloB ? t.colonnaB : t.colonnaA);
}

} // namespace

QString Filtro::Testo() const
{
    QString testo;
    MySql::SostituisciParametri(sql, valori, testo);
    return testo;
}

Filtro FiltroAree(Finestra f, const QVector<Area> &aree)
{
    // Text and values grow together, area by area, so the n-th "?" keeps meeting the n-th value.
    // Two ticked areas with both cells filled give " and ( ( A=? and B=? ) or ( A=? and B=? ) ) "
    // and four values. With none ticked the filter stays empty.
    const Tipo &t = TipoDi(f);
    Filtro filtro;
    QStringList termini;
    for (const Area &a : aree)
        if (a.spuntata)
            termini << TermineArea(t, a, filtro.valori);
    if (!termini.isEmpty())
        filtro.sql = " and (" + termini.join(" or ") + ") ";
    return filtro;
}

esiti::Esito ApriAree(Finestra f, const QString &idLavorazione, const Filtro &filtro)
{
    const Tipo &t = TipoDi(f);
    const QString colonne = t.colonne.join(", ");
    // The work order's id comes first because its placeholder stands before the filter's. An empty
    // filter adds no condition, so the whole work order is copied.
    QVariantList valori{idLavorazione.toLongLong()};
    valori += filtro.valori;
    MySql::Transazione tr(1);
    // DELETE stays inside the transaction, while TRUNCATE would commit at once in MySQL and lose
    // the old rows even if the copy then failed.
    const bool ok = tr.Ok() && MySql::Esegui(1, "DELETE FROM " + t.tabella, {}, "ApriAree") &&
                    MySql::Esegui(1,
                                  QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM letture WHERE lavorazione_id=? %3")
                                      .arg(t.tabella, colonne, filtro.sql),
                                  valori, "ApriAree") &&
                    tr.Commit();
    if (ok)
        return esiti::Esito::Riuscito();
    return esiti::Esito::Errore("#", "Apertura località",
                                "Errore imprevisto durante l'apertura della località [" + filtro.Testo() + "]   err [" +
                                    MySql::UltimoErrore + "]");
}

esiti::Esito AzzeraAree(Finestra f, const Filtro &filtro)
{
    const Tipo &t = TipoDi(f);
    // The 1=1 gives the filter's leading " and " something to follow; with an empty filter the
    // whole scratch table is reset.
    if (MySql::Esegui(1, "UPDATE " + t.tabella + " SET ordine_vie=0, ordine_civici=0 WHERE 1=1 " + filtro.sql,
                      filtro.valori, "AzzeraAree"))
        return esiti::Esito::Riuscito();
    return esiti::Esito::Errore("#", "Ordinamento",
                                "Errore imprevisto in fase di cancellazione ordinamento. Contattare l'assistenza");
}

namespace {

// Named after the branch database too: the server's locks are shared by all its databases.
QString NomeBlocco(Finestra f)
{
    return MySql::NomeDatabase(1) + "." + TipoDi(f).tabella;
}

} // namespace

bool PrendiTabella(Finestra f)
{
    return MySql::TieniPresa(1, NomeBlocco(f));
}

void LasciaTabella(Finestra f)
{
    // The name must be built as in PrendiTabella, or the claim would stay held.
    MySql::LasciaPresa(NomeBlocco(f));
}

esiti::Esito TabellaOccupata()
{
    return esiti::Esito::Errore("!", "Ordinamento in uso",
                                "Un altro utente sta ordinando le vie con questa finestra. Riprovare quando avrà "
                                "chiuso la finestra.");
}

} // namespace ordinamento
