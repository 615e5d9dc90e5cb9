/*
 * Builds one grouped select over `letture` and turns its rows into a report table, all in `resa`;
 * the two public functions differ only in handing it a client or none. The same code list drives
 * the select's columns, the header and the cells of each row, so the three stay in step. A
 * statement that cannot run ends the report with a refusal that carries no text.
 */
#include "readers/reports/Report_Resa.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <optional>

namespace letturisti {

namespace {

const QStringList Codici = {"Z00", "Z01", "Z02", "Z03", "Z13", "Z14", "Z15", "Z16", "Z17", "Z21",
                            "Z22", "Z23", "Z35", "Z38", "Z39", "Z40", "Z51", "Z52", "Z53"};
// The codes the yield does not count as done.
const QStringList Scontati = {"Z13", "Z15", "Z35", "Z38", "Z39", "Z40", "Z52", "Z53"};

EsitoReport resa(const PeriodoReport &p, std::optional<qint64> ente)
{
    // 'N' and 'P' share one label and the grouping is on the label, so both fall in the same row
    // for a work order.
    QString sql = "Select Case ACC when 'A' then 'Accessibile' when 'N' then 'Non accessibile' when 'P' then 'Non "
                  "accessibile' when '' then 'non indicata' END as Accessibilita, progressivo";
    // An empty or '0' first code counts as Z00. A code outside the list enters Totale alone, so
    // the columns may add up to less than the total.
    for (const QString &c : Codici)
        sql += c == "Z00" ? ", sum(if(segn1 = '' or segn1 = '0' or segn1 = 'Z00',1,0)) as Z00"
                          : ", sum(if(segn1 = '" + c + "',1,0)) as " + c;
    // With 40 readings, three Z13 and two Z52, this gives (40 - 5) / 40 * 100 = 87.5. A group has
    // at least one row, so the divisor is not zero.
    sql += ", count(*) as Totale, ((count(*)";
    for (const QString &c : Scontati)
        sql += " - sum(if(segn1 = '" + c + "',1,0))";
    sql += ") / count(*)) * 100 as Resa from letture where ";
    CondizioneSql s{sql, {}};
    // Without a client the state is not restricted either. This condition goes in before the
    // period's, so the values stay in the order of their marks.
    if (ente)
        s.Con("codice_ente = ? and stato = 'SPE' and ", *ente);
    s += CondizionePeriodo(ChiaveDataLettura(""), p, true);
    s += " group by Accessibilita, progressivo order by Accessibilita, progressivo";
    MySql::Recordset rs;
    // The setting lasts for the session, so it has to run before the wide select that needs it.
    if (!ente && !MySql::Esegui(1, "set SQL_BIG_SELECTS = 1", {}, "ResaLettureSenzaFiltri"))
        return Rifiuto(GiaSegnalato());
    if (!MySql::Esegui(1, rs, s.testo, s.valori, ente ? "ResaLetture" : "ResaLettureSenzaFiltri"))
        return Rifiuto(GiaSegnalato());
    const QLocale locale = LocaleReport();
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t.intestazione = QStringList{"ACCESSIBILITA'", "PROGRESSIVO"} + Codici + QStringList{"TOTALE", "RESA"};
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList riga{rs.Txt("Accessibilita"), rs.Txt("progressivo")};
        for (const QString &c : Codici)
            riga << rs.Txt(c);
        riga << rs.Txt("Totale");
        const QString resa = rs.Txt("Resa");
        riga << (resa.isEmpty() ? QString() : FormatoFisso(Fuzioni::ValoreNumerico(resa), locale));
        t.righe << riga;
    }
    t.larghezze = {{0, 2000}, {1, 2000}};
    t.allineamenti = {{0, Allineamento::Sinistra}, {1, Allineamento::Sinistra}};
    t.intestazioneGrassetto = true;
    t.intestazioneCentrata = true;
    return r;
}

} // namespace

EsitoReport ResaLetture(const PeriodoReport &p, qint64 ente)
{
    return resa(p, ente);
}

EsitoReport ResaLettureSenzaFiltri(const PeriodoReport &p)
{
    return resa(p, std::nullopt);
}

} // namespace letturisti
