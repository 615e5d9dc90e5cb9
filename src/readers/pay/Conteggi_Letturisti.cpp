/*
 * Counts the readings in state LET or SPE per terminal with one grouped SQL statement, and returns
 * each result row as a map from column name to number. The statement's sums and the list of column
 * names come from the same three tables of letters and conditions, so a count is written under an
 * alias and read back under the same name. ConteggiLetturisti runs the steps in order: terminal
 * list, period, query, rows; the first refusal ends the run with no rows.
 */
#include "readers/pay/Conteggi_Letturisti.h"

#include "readers/reports/Report_Tabella.h"
#include "startup/MySql.h"

namespace letturisti {

namespace {

// One letter of a column name with the SQL condition it stands for; an empty condition means no
// restriction.
struct Codice {
    QChar lettera;
    QString condizione;
};

const QList<Codice> &Forniture()
{
    static const QList<Codice> f{{'A', "fornitura='A'"}, {'G', "fornitura='G'"}, {'E', "fornitura='E'"}};
    return f;
}

const QList<Codice> &Periodicita()
{
    // The letter A gathers two stored codes, E and A, so a column letter is not always the value
    // found in `periodicita`.
    static const QList<Codice> p{{'M', "periodicita='M'"},
                                 {'A', "periodicita in ('E','A')"},
                                 {'S', "periodicita='S'"},
                                 {'V', "periodicita='V'"}};
    return p;
}

// The reader's accessibility wins over the office's one when it is filled; a Null in both becomes
// an empty text, which the N condition (<>'A') then counts as not accessible.
const QString AccEffettiva =
    QStringLiteral("if(not acc_nuova is null and acc_nuova<>'', trim(acc_nuova), if(acc is null, '', trim(acc)))");
const QString Letta = QStringLiteral("if(lettura is null, '', trim(lettura))<>''");
const QString NonLetta = QStringLiteral("if(lettura is null, '', trim(lettura))=''");

// The six pairs of accessibility and outcome within a periodicity, in column order.
const QList<QPair<Codice, Codice>> &Coppie()
{
    const Codice a{'A', AccEffettiva + "='A'"}, n{'N', AccEffettiva + "<>'A'"}, t{'T', {}};
    const Codice l{'L', Letta}, x{'N', NonLetta};
    static const QList<QPair<Codice, Codice>> c{{a, l}, {n, l}, {t, l}, {a, x}, {n, x}, {t, x}};
    return c;
}

// Counts by adding 1 or 0 per reading, so a single pass over the table feeds all the columns.
QString somma(const QStringList &condizioni, const QString &alias)
{
    return "sum(IF(stato in ('LET','SPE') and " + condizioni.join(" and ") + ", 1, 0)) as " + alias;
}

QStringList espressioniConteggio()
{
    QStringList out;
    for (const Codice &f : Forniture())
        for (const Codice &p : Periodicita())
            for (const auto &[c, r] : Coppie()) {
                QStringList cond{p.condizione};
                // T has no condition of its own, so a T column equals the A column plus the N
                // column: M_T_L_G is M_A_L_G + M_N_L_G.
                if (!c.condizione.isEmpty())
                    cond << c.condizione;
                cond << r.condizione << f.condizione;
                out << somma(cond, QString("%1_%2_%3_%4").arg(p.lettera, c.lettera, r.lettera, f.lettera));
            }
    return out;
}

// An office value with its apostrophes as the terminals write them (carets).
QString ufficio(const QString &espressione)
{
    return "replace(" + espressione + ", '''', '^')";
}

QStringList espressioniTotali()
{
    const QString localitaUfficio = "if(localita is null or localita='', comune, localita)";
    // True only for a new value that is filled and differs from the old one. With an old value of
    // Null the comparison gives Null, which IF treats as false.
    auto cambiato = [](const QString &nuovo, const QString &vecchio) {
        return "(not " + nuovo + " is null and " + nuovo + "<>'' and " + nuovo + "<>" + vecchio + ")";
    };
    // The totals carry no periodicity or supply condition, so they also take in readings that fall
    // in none of the 72 categories. A missing `locazione` is read as 0 here, so a first nonzero
    // one does count as a change. In the address count, a reading with several changed fields adds
    // 1.
    return {somma({Letta}, "TOT_L"), somma({NonLetta}, "TOT_N"),
            "sum(IF(not locazione_nuova is null and locazione_nuova<>0 and "
            "locazione_nuova<>if(locazione is null, 0, locazione), 1, 0)) as CAMBI_LOCAZIONE",
            // An office value that is Null compares as unknown: the readers were never paid for
            // filling a blank, only for a value that differs from the one the office had.
            "sum(IF(" + cambiato("localita_nuova", ufficio(localitaUfficio)) + " or " +
                cambiato("indirizzo_nuovo", ufficio("indirizzo")) + " or " + cambiato("civico_nuovo", "civico") +
                ", 1, 0)) as CAMBI_INDIRIZZO"};
}

} // namespace

// The nesting of the loops must stay that of espressioniConteggio(): names and sums are built
// separately and have to agree.
const QStringList &ColonneConteggio()
{
    static const QStringList nomi = [] {
        QStringList n;
        for (const Codice &f : Forniture())
            for (const Codice &p : Periodicita())
                for (const auto &[c, r] : Coppie())
                    n << QString("%1_%2_%3_%4").arg(p.lettera, c.lettera, r.lettera, f.lettera);
        return n;
    }();
    return nomi;
}

const QStringList &ColonneTotali()
{
    static const QStringList n{"TOT_L", "TOT_N", "CAMBI_LOCAZIONE", "CAMBI_INDIRIZZO"};
    return n;
}

// The fragments are appended in the order of the finished statement. The state condition in the
// where clause also limits the two change counts, whose sums do not test the state themselves.
CondizioneSql QueryConteggiLetturisti(const CondizioneSql &terminali, const PeriodoReport &p, bool perLocalita)
{
    static const QString colonne = (espressioniConteggio() + espressioniTotali()).join(", ");
    CondizioneSql sql{
        "select " + colonne + ", terminale " + (perLocalita ? ", comune, localita " : "") + "from letture where ", {}};
    sql += terminali;
    sql += " and ";
    sql += CondizionePeriodo(ChiaveDataEffettiva({}), p, true);
    sql += " and stato in ('LET','SPE') group by terminale";
    if (perLocalita)
        sql += ", comune, localita";
    // The rows of one terminal in a fixed order, so that two runs lay out alike.
    sql += perLocalita ? " order by terminale, comune, localita" : " order by terminale";
    return sql;
}

EsitoConteggi ConteggiLetturisti(const QStringList &terminali, FiltriPeriodo &f, bool perLocalita,
                                 const QString &titolo)
{
    EsitoConteggi out;
    const CondizioneSql lista = ListaLetturistiSelezionati(terminali, " terminale in (");
    if (lista.Vuota()) {
        out.esito = NessunLetturista(TitoloConteggi,
                                     "Prego selezionare almeno un letturista al quale eseguire una stampa rendimenti");
        return out;
    }
    PeriodoReport p;
    out.esito = LeggiPeriodoReport(f, p, TestoPeriodoGiorni, TitoloConteggi);
    if (!out.esito.ok)
        return out;
    MySql::Recordset rs;
    out.esito = ApriReport(QueryConteggiLetturisti(lista, p, perLocalita), rs, "GeneraQueryConteggiLetturisti",
                           NonHannoLavorato(titolo));
    if (!out.esito.ok)
        return out;
    // The names read here must match the statement's aliases, and RigaConteggio::Valore looks them
    // up in capitals, so an alias with small letters would never be found.
    const QStringList colonne = ColonneConteggio() + ColonneTotali();
    for (; !rs.Eof(); rs.MoveNext()) {
        RigaConteggio r{rs.TxtNum("terminale"), rs.Txt("comune"), rs.Txt("localita"), {}};
        for (const QString &c : colonne)
            r.conteggi.insert(c, NumeroCampo(rs, c));
        out.righe << r;
    }
    return out;
}

} // namespace letturisti
