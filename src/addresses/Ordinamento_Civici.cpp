/*
 * Marks, sorts and stores the house numbers of one street in the scratch table of a street-order
 * window. The two reading functions fill a list of rows, FiltraCivici and OrdinaCivici change that
 * list in memory only, and Segnati extracts what the writing functions take. An ordered street is
 * known by its ordine_vie, where 0 means not ordered, and ordine_civici gives the place of a house
 * number within it. In each statement the area filter comes last, so its values are bound last
 * too.
 */
#include "addresses/Ordinamento_Civici.h"

#include "addresses/Ordinamento_Vie.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"

#include <cmath>
#include <utility>

namespace ordinamento {

// `valore` is written even when the answer is false, so it may be used only after true. The limit
// itself is refused: 9223372036854775807 is the highest 64-bit value.
bool CivicoNumero(const QString &civico, double &valore)
{
    // Beyond 64 bits the parity check cannot hold the value: such a "number" is a text.
    constexpr double limite = 9223372036854775808.0; // 2^63
    bool ok = false;
    valore = Fuzioni::ValoreNumerico(civico, &ok);
    return ok && !civico.trimmed().isEmpty() && std::fabs(valore) < limite;
}

namespace {

// The parity of the value rounded to the nearest whole number, a half to the even one.
bool Pari(double valore)
{
    // 2.5 rounds to 2 and 3.5 to 4, so both count as even. The cast needs a value already accepted
    // by CivicoNumero, which keeps it within 64 bits.
    return std::llabs(qint64(std::nearbyint(valore))) % 2 == 0;
}

} // namespace

void FiltraCivici(QVector<RigaCivico> &righe, FiltroCivici filtro)
{
    for (RigaCivico &r : righe) {
        double v = 0;
        if (filtro == FiltroCivici::Nessuno)
            r.segnato = false;
        else if (CivicoNumero(r.civico, v))
            r.segnato = filtro == FiltroCivici::Tutti || (filtro == FiltroCivici::Pari) == Pari(v);
    }
}

void OrdinaCivici(QVector<RigaCivico> &righe, bool discendente, FiltroCivici filtro)
{
    // An exchange sort that steps over texts that are not numbers. Ascending, 12, SNC, 3, 8
    // becomes 8, SNC, 3, 12, then 3, SNC, 8, 12: SNC has kept its row. A plain sort could not
    // leave such rows in place.
    const qsizetype n = righe.size();
    for (qsizetype i = 0; i + 1 < n; ++i)
        for (qsizetype j = n - 1; j > i; --j) {
            double vi = 0, vj = 0;
            if (!CivicoNumero(righe[i].civico, vi) || !CivicoNumero(righe[j].civico, vj))
                continue;
            if (discendente ? vj > vi : vj < vi)
                std::swap(righe[i].civico, righe[j].civico);
        }
    // The texts have moved under marks that stayed put, so the marks of the numbers are worked out
    // again here.
    FiltraCivici(righe, filtro);
}

namespace {

// A reading without a house number is shown as an empty one and found again as one.
const QString Civico = QStringLiteral("IFNULL(civico, '')");

// Expects the house number under the alias c and starts each row as marked.
bool LeggiCivici(const QString &sql, const QVariantList &valori, QVector<RigaCivico> &righe, QString &errore)
{
    righe.clear();
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, valori, "SpostaCivici")) {
        errore = MySql::UltimoErrore;
        return false;
    }
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        righe.append({true, rs.Txt("c")});
    return true;
}

esiti::Esito Fallito()
{
    return esiti::Esito::Errore("#", "Attezione", "Spostamento civici [ " + MySql::UltimoErrore + " ]");
}

} // namespace

bool CiviciDaOrdinare(Finestra f, const QString &via, const Filtro &aree, QVector<RigaCivico> &righe, QString &errore)
{
    // Street first, then the areas, as in the statement. Grouping on the IFNULL expression makes
    // null and empty house numbers one row.
    QVariantList valori{via};
    valori += aree.valori;
    return LeggiCivici("SELECT " + Civico + " AS c FROM " + TipoDi(f).tabella + " WHERE indirizzo=? AND ordine_vie=0 " +
                           aree.sql + " GROUP BY " + Civico + " ORDER BY " + ChiaveCivico(Civico) + ", " + Civico,
                       valori, righe, errore);
}

bool CiviciOrdinati(Finestra f, const QString &via, qint64 indice, const Filtro &aree, QVector<RigaCivico> &righe,
                    QString &errore)
{
    // Here the index comes before the street. As ordine_civici is also grouped on, a house number
    // stored with two places shows up once for each.
    QVariantList valori{indice, via};
    valori += aree.valori;
    return LeggiCivici("SELECT " + Civico + " AS c, ordine_civici FROM " + TipoDi(f).tabella +
                           " WHERE ordine_vie=? AND indirizzo=? " + aree.sql + " GROUP BY " + Civico +
                           ", ordine_civici ORDER BY ordine_civici, " + ChiaveCivico(Civico) + ", " + Civico,
                       valori, righe, errore);
}

QStringList Segnati(const QVector<RigaCivico> &righe)
{
    QStringList s;
    for (const RigaCivico &r : righe)
        if (r.segnato)
            s << r.civico;
    return s;
}

esiti::Esito OrdinaSegnati(Finestra f, const QString &via, const QStringList &civici, const Filtro &aree,
                           qint64 &indice)
{
    const QString t = TipoDi(f).tabella;
    MySql::Transazione tr(1);
    MySql::Recordset rs;
    // Without the highest index nothing is written: the new street's index depends on it.
    if (!tr.Ok() || !MySql::Esegui(1, rs, "SELECT IFNULL(MAX(ordine_vie), 0) + 1 AS p FROM " + t, {}, "SpostaCivici"))
        return Fallito();
    // The maximum is taken over the whole table, without the area filter, so the new street cannot
    // share an index with one of another area.
    indice = rs.Field("p").toLongLong();
    qint64 k = 0;
    for (const QString &c : civici) {
        // With 7 as the highest index, the list 3, 5 is stored as street 8, places 1 and 2. The
        // test on ordine_vie=0 leaves readings that already belong to an ordered street alone.
        QVariantList valori{indice, ++k, via, c};
        valori += aree.valori;
        if (!MySql::Esegui(1,
                           "UPDATE " + t + " SET ordine_vie=?, ordine_civici=? WHERE indirizzo=? AND " + Civico +
                               "=? AND ordine_vie=0 " + aree.sql,
                           valori, "SpostaCivici"))
            return Fallito();
    }
    return tr.Commit() ? esiti::Esito::Riuscito() : Fallito();
}

esiti::Esito DisordinaSegnati(Finestra f, const QString &via, qint64 indice, const QStringList &civici,
                              const Filtro &aree)
{
    constexpr qsizetype blocco = 500; // house numbers per statement
    MySql::Transazione tr(1);
    if (!tr.Ok())
        return Fallito();
    // 1200 house numbers take three statements of 500, 500 and 200, committed together. An empty
    // list runs none, so IN never gets an empty list. Those that stay in the street keep their
    // places.
    for (qsizetype da = 0; da < civici.size(); da += blocco) {
        const QStringList parte = civici.mid(da, blocco);
        QVariantList valori{indice, via};
        QStringList segnaposti;
        for (const QString &c : parte) {
            valori << c;
            segnaposti << "?";
        }
        valori += aree.valori;
        if (!MySql::Esegui(1,
                           "UPDATE " + TipoDi(f).tabella +
                               " SET ordine_vie=0, ordine_civici=0 WHERE ordine_vie=? AND indirizzo=? AND " + Civico +
                               " IN (" + segnaposti.join(",") + ") " + aree.sql,
                           valori, "SpostaCivici"))
            return Fallito();
    }
    return tr.Commit() ? esiti::Esito::Riuscito() : Fallito();
}

esiti::Esito SplittaPariDispari(Finestra f, const QString &via, QVector<RigaCivico> &righe, const Filtro &aree,
                                qint64 &pari, qint64 &dispari)
{
    MySql::Transazione tr(1);
    if (!tr.Ok())
        return Fallito();
    // With 1, 2, 3, 4 and SNC all marked and 7 as the highest index, the first street is 8 with 2,
    // 4, SNC and the second is 9 with 3, 1.
    FiltraCivici(righe, FiltroCivici::Pari);
    OrdinaCivici(righe, false, FiltroCivici::Pari);
    esiti::Esito e = OrdinaSegnati(f, via, Segnati(righe), aree, pari);
    if (!e.ok)
        return e;
    // Rows just stored must go before the second round: a text such as SNC keeps its mark under
    // either filter and would be picked again.
    righe.removeIf([](const RigaCivico &r) { return r.segnato; });
    FiltraCivici(righe, FiltroCivici::Dispari);
    OrdinaCivici(righe, true, FiltroCivici::Dispari);
    e = OrdinaSegnati(f, via, Segnati(righe), aree, dispari);
    if (!e.ok)
        return e;
    return tr.Commit() ? esiti::Esito::Riuscito() : Fallito();
}

} // namespace ordinamento
