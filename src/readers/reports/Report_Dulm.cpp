/*
 * Turns a chosen month into a period and builds two tables of the readers' work. The monthly one
 * is the grouped SQL result taken as it comes. The one per work order walks its groups in SQL
 * order, writes a row for each and adds it to running totals, which are written and reset when the
 * terminal changes. That relies on the statement sorting by terminal first.
 */
#include "readers/reports/Report_Dulm.h"

#include "readers/reports/Report_Tempi.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace letturisti {

esiti::Esito PeriodoMeseAnno(const FiltriPeriodo &f, PeriodoReport &p)
{
    // Cleared first, so a refusal leaves an empty period and not the previous one.
    p = {};
    QDate primo, ultimo;
    if (!GiorniDelMese(f.mese, f.anno, primo, ultimo))
        return esiti::Esito::Errore("!", "Report", "Prego selezionare un mese ed un anno");
    p.inizio = primo;
    p.fine = ultimo;
    // Year, month and day in this order make text comparison follow the calendar: February 2024
    // runs from "20240201" to "20240229".
    p.da = primo.toString("yyyyMMdd");
    p.a = ultimo.toString("yyyyMMdd");
    return esiti::Esito::Riuscito();
}

// The branch id fills the placeholder inside the name expression of the select list, so it must
// stay ahead of the values of the two conditions. A reading with code 2 in two slots counts once
// as a reply card.
EsitoReport ResaMensileLetturista(const CondizioneSql &letturisti, const PeriodoReport &p)
{
    // Reply cards are note code 2, compared as a number in any of the three slots.
    CondizioneSql sql{"select le.terminale as Terminale, " + NomeLetturistaSede("le.") +
                          " as `Nome letturista`, COUNT(*) AS TOTALI, sum(if(lettura_eseguita = 'E' ,1,0 )) as "
                          "Letta, sum(if(lettura_eseguita = 'N' ,1,0 )) as `Non letta`, sum(if(segn1 in (2) or "
                          "segn2 in (2) or segn3 in (2), 1, 0)) as `di cui cartoline`, count(DISTINCT data_lettura) "
                          "AS `giorni lavorati` from letture le where ",
                      {SedeCorrente()}};
    sql += letturisti;
    sql += " and ";
    sql += CondizionePeriodo(ChiaveDataEffettiva("le."), p, true);
    sql += " and stato in ('LET','SPE') group by le.terminale order by le.terminale asc";
    MySql::Recordset rs;
    if (const esiti::Esito e = ApriReport(sql, rs, "DULMResaMensileLetturista", NessunDato()); !e.ok)
        return Rifiuto(e);
    EsitoReport r;
    r.tabella = TabellaDelRecordset(rs, 2000);
    return r;
}

EsitoReport AttivitaLetturisti(qint64 progressivo)
{
    // Groups by terminal, locality and day in calendar order; groups without a date first.
    const CondizioneSql sql{
        "select terminale, localita, data_lettura, MIN(ora_lettura) AS MINIMO, MAX(ora_lettura) AS MASSIMO, "
        "COUNT(data_lettura) AS TOT, SUM(if(lettura_eseguita = 'E', 1, 0)) AS TOTLETTE, SUM(if(lettura_eseguita = "
        "'N', 1, 0)) AS TOTNONLETTE, SUM(if(segn1 = '2', 1, 0)) AS TOTCARTOLINE from letture where stato in "
        "('LET','SPE') and progressivo=? group by terminale, localita, data_lettura order by terminale, localita, "
        "substr(data_lettura, 7, 4), substr(data_lettura, 4, 2), substr(data_lettura, 1, 2)",
        {progressivo}};
    MySql::Recordset rs;
    if (const esiti::Esito e =
            ApriReport(sql, rs, "AttivitaLetturisti",
                       esiti::Esito::Errore("!", "Avviso", "Non ci sono letture nella lavorazione scelta"));
        !e.ok)
        return Rifiuto(e);
    const QLocale locale = LocaleReport();
    // Averages are carried as whole hundredths of a minute and become text only here.
    auto medio = [&locale](qint64 centesimi) { return TestoCentesimi(centesimi, locale, true); };
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t.intestazione = {"TERMINALE", "DATA", "FATTE", "NON FATTE", "DI CUI CART.", "LOCALITA", "MINUTI", "T.MEDIO"};
    // The running totals of the terminal in hand.
    struct Totali {
        // `righe` counts the groups written, not readings; `medie` adds up their averages in
        // hundredths.
        qint64 righe = 0, fatte = 0, nonFatte = 0, cartoline = 0, minuti = 0, medie = 0;
    } tot;
    QString precedente;
    // The closing average is the mean of the rows' averages, each row weighing the same: rows of
    // 300 and 100 hundredths give 200, whatever their number of readings. The count of rows stands
    // in the date column.
    auto chiudi = [&] {
        t.righe << QStringList{"TOTALE",
                               QString::number(tot.righe),
                               QString::number(tot.fatte),
                               QString::number(tot.nonFatte),
                               QString::number(tot.cartoline),
                               {},
                               QString::number(tot.minuti),
                               medio(tot.righe > 0 ? tot.medie / tot.righe : 0)};
        t.righe << QStringList(8) << QStringList(8);
        tot = {};
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString terminale = rs.Txt("terminale");
        // Rows without a terminal close nothing: they share the total of the terminal after them.
        if (!precedente.isEmpty() && precedente != terminale)
            chiudi();
        precedente = terminale;
        const QString minimo = rs.Txt("MINIMO"), massimo = rs.Txt("MASSIMO");
        // Minutes are worked out only when both times can be read; otherwise the row shows 0
        // minutes and a 0 average.
        const bool orari = LeggiOra(minimo) && LeggiOra(massimo);
        const qint64 minuti = orari ? MinutiTra(minimo, massimo) : 0;
        const qint64 letture = NumeroCampo(rs, "TOT");
        // Multiplied before dividing to keep two decimals: 125 minutes over 40 readings give 12500
        // / 40 = 312, the half being cut off. TOT is 0 for a group whose dates are null, hence the
        // test before the division.
        const qint64 media = orari && letture > 0 ? minuti * 100 / letture : 0;
        const QString data = rs.Txt("data_lettura");
        const QDate giorno = Fuzioni::ValoreData(data);
        const qint64 fatte = NumeroCampo(rs, "TOTLETTE"), nonFatte = NumeroCampo(rs, "TOTNONLETTE"),
                     cartoline = NumeroCampo(rs, "TOTCARTOLINE");
        t.righe << QStringList{terminale,
                               giorno.isValid() ? giorno.toString("dd/MM/yy") : QString(),
                               QString::number(fatte),
                               QString::number(nonFatte),
                               QString::number(cartoline),
                               rs.Txt("localita"),
                               QString::number(minuti),
                               medio(media)};
        ++tot.righe;
        tot.fatte += fatte;
        tot.nonFatte += nonFatte;
        tot.cartoline += cartoline;
        tot.minuti += minuti;
        tot.medie += media;
    }
    // No change of terminal follows the last row, so its total is closed here.
    chiudi();
    for (int c = 0; c < 8; ++c)
        t.larghezze.insert(c, 1400);
    t.intestazioneGrassetto = true;
    return r;
}

} // namespace letturisti
