/*
 * Selects the work orders of one client and turns them into two tables with one row per work
 * order. SelezionaLavorazioniEnte runs first and fills a LavorazioniEnte; ResaOperatore and
 * RiepilogoLavorazioni then take its ids as the list in their own queries, so they apply no period
 * or billing filter themselves. Both group the readings by work order, copy the recordset into
 * text rows and finish with the same column layout. A failed query or an empty selection comes
 * back as a refusal, not as an empty table.
 */
#include "readers/reports/Report_U7U.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace letturisti {

namespace {

// The readings of the chosen work orders and each one's work order in the main database, by id.
QString daLavorazioni()
{
    // The left join keeps readings whose work order has no row in the main database; their w
    // columns are then null. The text ends in "where", so a condition must follow directly.
    return " from letture le left join " + TabellaMain("lavorazione") +
           " w on w.lavorazione_id = le.lavorazione_id where ";
}

// Several readers of one work order: the row shows the lowest terminal.
QString terminale()
{
    return "min(le.terminale) as terminale";
}

// Gives all columns one width and bolds the heading. It loops over the heading, so it must run
// after t.intestazione is complete, note code columns included.
void colonne(TabellaReport &t, int larghezza)
{
    for (int c = 0; c < t.intestazione.size(); ++c)
        t.larghezze.insert(c, larghezza);
    t.intestazioneGrassetto = true;
}

} // namespace

// Builds the query piece by piece, with the values bound in the order of their question marks:
// client, then the two period ends if present, then the limit.
esiti::Esito SelezionaLavorazioniEnte(qint64 ente, const QString &statoFatturazione, const PeriodoReport &p,
                                      bool presente, LavorazioniEnte &out)
{
    // Cleared first, so a refusal leaves no ids of an earlier selection in the caller's structure.
    out = {};
    CondizioneSql sql{"select l.lavorazione_id, l.lavorazione_sede_id, l.ente, e.ente_nome from lavorazione l inner "
                      "join ente e on l.ente = e.ente_id where l.ente = ?",
                      {ente}};
    // Just the first character decides: an answer starting with "1" keeps invoiced orders, "2"
    // those not invoiced, and an empty answer adds no condition.
    const QString stato = statoFatturazione.left(1);
    if (stato == "1")
        sql += " and l.lavorazione_fatturata = 1";
    else if (stato == "2")
        sql += " and l.lavorazione_fatturata = 0";
    // Both ends of the period are included.
    if (presente) {
        sql.Con(" and l.lavorazione_data_in >= ?", p.da);
        sql.Con(" and l.lavorazione_data_in <= ?", p.a);
    }
    sql.Con(" order by l.lavorazione_id limit ?", MassimoLavorazioni);
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, sql.testo, sql.valori, "LavorazioniEnte"))
        return GiaSegnalato();
    if (rs.Eof())
        return esiti::Esito::Errore("!", "Avviso", "Non ci sono lavorazioni nel periodo indicato");
    // The query stops at the limit, so 5000 rows read may stand for more and the list could be cut
    // short. Exactly 5000 is therefore refused as well, while 4999 passes.
    if (rs.RecordCount() >= MassimoLavorazioni)
        return esiti::Esito::Errore("!", "Avviso",
                                    "Si sono superate le 5000 lavorazioni. Applicare un filtro temporale.");
    // These fields come from the first row, which the ordering makes the lowest work order id.
    // They must be read before the loop moves the recordset on.
    out.ente = NumeroCampo(rs, "ente");
    out.sede = NumeroCampo(rs, "lavorazione_sede_id");
    out.nomeEnte = rs.Txt("ente_nome");
    for (; !rs.Eof(); rs.MoveNext())
        out.id << NumeroCampo(rs, "lavorazione_id");
    return esiti::Esito::Riuscito();
}

// Runs two queries: the catalogue decides which note code columns exist, then the readings are
// counted per work order with one extra column per code. With an empty catalogue the table keeps
// just its seven fixed columns.
EsitoReport ResaOperatore(const LavorazioniEnte &lav)
{
    // The client's catalogue of the branch of the first work order, one column per code.
    MySql::Recordset cat;
    if (!MySql::Esegui(0, cat,
                       "select codice, Descrizione from segnalazioni where ente_id = ? and sede_id = ? order by "
                       "ordine, id",
                       {lav.ente, lav.sede}, "ResaOperatore"))
        return Rifiuto(GiaSegnalato());
    // Filled in step: position i in both lists is the same code, and its count is later read from
    // column "c" + i. Changing the order of one list alone would put counts under the wrong
    // titles.
    QStringList codici, titoli;
    for (; !cat.Eof(); cat.MoveNext()) {
        codici << cat.Txt("codice");
        titoli << cat.Txt("codice") + "-" + cat.Txt("Descrizione");
    }
    CondizioneSql sql{"select " + terminale() +
                          ", le.progressivo, w.lavorazione_nome, w.lavorazione_contabilita, count(*) as tot, "
                          "w.lavorazione_data_in",
                      {}};
    sql += ColonneCodici(codici, "le.");
    // Readings in other states are left out of the total and the code counts, and a work order
    // without a reading in these three states gets no row.
    sql += daLavorazioni() + "le.stato in ('LET','SEL','SPE') and ";
    sql += CondizioneLista(" le.lavorazione_id in (", lav.id);
    // Sorted by lowest terminal; work orders sharing that terminal follow with the highest id
    // first.
    sql += " group by le.lavorazione_id order by min(le.terminale) asc, le.lavorazione_id desc";
    MySql::Recordset rs;
    if (const esiti::Esito e = ApriReport(sql, rs, "ResaOperatore", NessunDato()); !e.ok)
        return Rifiuto(e);
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t.intestazione = QStringList{"NUM. TERMINALE",       "OPERATORE", "LAV.", "PERCORSO", "CONTABILITA", "TOT LETTURE",
                                 "DATA LETTURA PREVISTA"} +
                     titoli;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString n = rs.TxtNum("terminale");
        QStringList riga{n,
                         NomeLetturista(n),
                         rs.Txt("progressivo"),
                         rs.Txt("lavorazione_nome"),
                         rs.Txt("lavorazione_contabilita"),
                         rs.Txt("tot"),
                         rs.Txt("lavorazione_data_in")};
        // The counts follow the seven fixed cells in catalogue order, matching the titles appended
        // to the heading.
        for (int i = 0; i < codici.size(); ++i)
            riga << QString::number(NumeroCampo(rs, "c" + QString::number(i)));
        t.righe << riga;
    }
    colonne(t, 3000);
    return r;
}

// Does all the counting in one grouped query. Unlike ResaOperatore it sets no condition on the
// reading state, so its totals can be higher for the same work order.
EsitoReport RiepilogoLavorazioni(const LavorazioniEnte &lav)
{
    // The planned date is stored as year, month, day without separators: 20240315 becomes
    // 15/03/2024. Buildings are distinct pairs of address and house number, and MySQL skips pairs
    // holding a null.
    CondizioneSql sql{"select w.lavorazione_contabilita, le.lavorazione_id, le.progressivo, w.lavorazione_nome, "
                      "w.lavorazione_data, " +
                          terminale() +
                          ", concat(right(w.lavorazione_data_in,2),'/',substr(w.lavorazione_data_in,5,2),'/',"
                          "left(w.lavorazione_data_in,4)) as prevista, count(distinct le.indirizzo, le.civico) as "
                          "stabili, count(*) as impianti",
                      {}};
    // Adds two sums per supply letter, for instance impG for all G readings and accG for those of
    // them with acc 'A'. The row loop below rebuilds the same names, so both letter lists must
    // stay equal and in heading order.
    for (const char *f : {"G", "E", "A", "T"})
        sql += QString(", sum(if(le.fornitura = '%1', 1, 0)) as imp%1, sum(if(le.fornitura = '%1' and le.acc = "
                       "'A', 1, 0)) as acc%1")
                   .arg(QLatin1String(f));
    // Absent readings count towards completion: with 100 readings, 80 'E', 10 'N' and 10 null, the
    // result is (80 + 10) / 100 * 100 = 90.00.
    sql += ", sum(if(le.lettura_eseguita = 'E', 1, 0)) as fatte, sum(if(le.lettura_eseguita = 'N', 1, 0)) as "
           "assenti, sum(if(le.lettura_eseguita is null, 1, 0)) as mancanti, round((((sum(if(le.lettura_eseguita = "
           "'E', 1, 0)) + sum(if(le.lettura_eseguita = 'N', 1, 0)))/count(*))*100), 2) as completamento";
    sql += daLavorazioni();
    sql += CondizioneLista(" le.lavorazione_id in (", lav.id);
    sql += " group by le.lavorazione_id order by le.lavorazione_id desc";
    MySql::Recordset rs;
    if (const esiti::Esito e = ApriReport(sql, rs, "RiepilogoLavorazioni", NessunDato()); !e.ok)
        return Rifiuto(e);
    const QLocale locale = LocaleReport();
    EsitoReport r;
    TabellaReport &t = r.tabella;
    // The 23 headings match the cells by position: 11 fixed ones, 8 from the supply loop and 4
    // closing figures. A column added here needs its cell at the same place in the row.
    t.intestazione = {"ZONA OPERATIVA",
                      "CONTABILITA",
                      "ID",
                      "LAV",
                      "PERCORSO",
                      "DATA ESTRAZIONE",
                      "NUM. TERMINALE",
                      "OPERATORE",
                      "DATA LETTURA PREVISTA",
                      "NUM.STABILI",
                      "IMPIANTI",
                      "IMP.GAS",
                      "DI CUI GAS ACC.",
                      "IMP.ELE",
                      "DI CUI ELE ACC.",
                      "IMP.ACQ",
                      "DI CUI ACQ ACC.",
                      "IMP.TELE",
                      "DI CUI TELE ACC.",
                      "LETTURE EFFETTUATE",
                      "LETTURE ASSENTI",
                      "LETTURE NON PRESENTI",
                      "%COMPLETAMENTO"};
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString n = rs.TxtNum("terminale");
        QStringList riga{lav.nomeEnte,
                         rs.Txt("lavorazione_contabilita"),
                         rs.Txt("lavorazione_id"),
                         rs.Txt("progressivo"),
                         rs.Txt("lavorazione_nome"),
                         rs.Txt("lavorazione_data"),
                         n,
                         NomeLetturista(n),
                         rs.Txt("prevista"),
                         rs.Txt("stabili"),
                         rs.Txt("impianti")};
        for (const char *f : {"G", "E", "A", "T"})
            riga << rs.Txt(QString("imp") + f) << rs.Txt(QString("acc") + f);
        // The percentage is turned back into a number so that it can be written in the report's
        // locale.
        riga << rs.Txt("fatte") << rs.Txt("assenti") << rs.Txt("mancanti")
             << FormatoFisso(Fuzioni::ValoreNumerico(rs.TxtNum("completamento")), locale);
        t.righe << riga;
    }
    colonne(t, 2400);
    return r;
}

} // namespace letturisti
