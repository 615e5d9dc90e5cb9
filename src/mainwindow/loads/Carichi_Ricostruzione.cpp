/*
 * Recreates the loads of one or more source work orders inside a destination work order, matching
 * readings by pdr or matricola. ApriRicostruzione comes first: it checks the ids, settles the
 * tables and totals in the Ricostruzione that the other functions read, and lists the source
 * loads. ContaAbbinate and RapportoRicostruzione then supply the figures for the confirmation
 * question. Ricostruisci does the writing in one transaction, calling RicostruisciCarico load by
 * load, and reports a failure through GuastoRicostruzione.
 */
#include "mainwindow/loads/Carichi_Ricostruzione.h"

#include "mainwindow/loads/Carichi_Prenotazione.h"
#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Carichi_Numeri.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

namespace carichi {

namespace {

// -1 when the count failed.
qint64 conta(const QString &sql)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, sql))
        return -1;
    return rs.Eof() ? 0 : rs.Field(0).toLongLong();
}

QString sorgenti(const Ricostruzione &r)
{
    return r.lavSorg.join(',');
}

// The field name is pasted into the SQL as a column, so nothing but these two exact spellings may
// pass.
bool campoAmmesso(const QString &campo)
{
    return campo == "pdr" || campo == "matricola";
}

} // namespace

// On false the list may already hold loads of the sources read before the failure, so it is usable
// only after true.
bool ApriRicostruzione(Ricostruzione &r, QList<CaricoDaRicostruire> &carichi)
{
    carichi.clear();
    // The ids go into the statements unquoted, hence the digits-only check on the destination and
    // on each source.
    if (!InteroValido(r.lavDest, 1, Q_INT64_C(9999999999)) || r.lavSorg.isEmpty())
        return false;
    for (const QString &s : r.lavSorg)
        if (!InteroValido(s, 1, Q_INT64_C(9999999999)))
            return false;
    r.tabellaDest = Fuzioni::GetTabellaLetture(r.lavDest, false);
    // The last source decides the table for all of them.
    r.tabellaSorg = Fuzioni::GetTabellaLetture(r.lavSorg.last(), false);
    // When the tables differ, the pair is fixed to the names that ContaAbbinate writes into its
    // two-table query.
    r.casoA = r.tabellaDest != r.tabellaSorg;
    if (r.casoA) {
        r.tabellaDest = "letture";
        r.tabellaSorg = "letture_archivio";
    }
    r.totDest = conta("select count(*) from " + r.tabellaDest + " where progressivo=" + r.lavDest);
    if (r.totDest < 0)
        return false;
    r.totSorg = 0;
    for (const QString &s : r.lavSorg) {
        const qint64 tot = conta("select count(*) from " + r.tabellaSorg + " where progressivo=" + s);
        if (tot < 0)
            return false;
        r.totSorg += tot;
        MySql::Recordset rs;
        // The inner join leaves out loads without readings, and readings whose load belongs to
        // another work order.
        const QString sql = "select c.caricoterminali_id, c.caricoterminali_descrizione, c.caricoterminali_terminale, "
                            "count(c.caricoterminali_id) as tot from " +
                            r.tabellaSorg +
                            " l inner join caricoterminali c on l.carico=c.caricoterminali_id and "
                            "l.progressivo=c.caricoterminali_lavorazione_id where l.progressivo=" +
                            s + " group by c.caricoterminali_id, c.caricoterminali_descrizione";
        if (!MySql::ApriRecordset(1, rs, sql))
            return false;
        for (; !rs.Eof(); rs.MoveNext()) {
            CaricoDaRicostruire c;
            c.carico = rs.TxtNum("caricoterminali_id");
            c.descrizione = rs.Txt("caricoterminali_descrizione");
            c.trm = rs.TxtNum("caricoterminali_terminale");
            c.letturista = Fuzioni::GetNomeLetturista(c.trm);
            c.tot = rs.TxtNum("tot");
            carichi << c;
        }
    }
    return true;
}

// Counts distinct field values, not readings: a matricola on two destination readings and one
// source reading counts once. Gives -1 for a refused field or a failed query, which must be caught
// before the number reaches the report.
qint64 ContaAbbinate(const Ricostruzione &r, const QString &campo)
{
    if (!campoAmmesso(campo))
        return -1;
    if (r.casoA)
        return conta("select count(distinct l." + campo + ") from letture l inner join letture_archivio a on l." +
                     campo + "=a." + campo + " and a.progressivo in (" + sorgenti(r) +
                     ") and l.progressivo=" + r.lavDest + " where " + Fuzioni::ChiaveValida("l." + campo));
    // A value that occurs at least twice among the readings of both work orders.
    return conta("select count(*) from (select " + campo + " from letture where progressivo in (" + sorgenti(r) + "," +
                 r.lavDest + ") and " + Fuzioni::ChiaveValida(campo) + " group by " + campo +
                 " having count(*) > 1) v");
}

// The division truncates, so 2 of 3 gives 66; a total of 0 gives 0 instead of dividing by zero.
int Percentuale(qint64 parte, qint64 totale)
{
    return totale > 0 ? int(parte * 100 / totale) : 0;
}

QString RapportoRicostruzione(const Ricostruzione &r, qint64 abbinate)
{
    const QString crlf = QStringLiteral("\r\n");
    return "Dati relativi al processo" + crlf + QString::number(abbinate) + " letture interessate al processo." + crlf +
           "---------------------------------------------------" + crlf + "lav sorg: " + sorgenti(r) + " (" +
           QString::number(r.totSorg) + " letture)  " + QString::number(Percentuale(abbinate, r.totSorg)) +
           "% perc. di abbinamento" + crlf + "lav dest: " + r.lavDest + " (" + QString::number(r.totDest) +
           " letture)  " + QString::number(Percentuale(abbinate, r.totDest)) + "% perc. di abbinamento" + crlf +
           "Si intende procedere?";
}

QString MessaggioGuasto(const GuastoRicostruzione &g)
{
    return "Errore imprevisto durante il riassegna carichi alla fase [" + QString::number(g.fase) + "] [ " + g.errore +
           " ]";
}

// Needs to run inside the caller's transaction: the new load is inserted before its readings are
// moved, so a failed update would otherwise leave it behind. In guasto, phase 6 is an invalid or
// uncreated load and phase 10 a failed update.
bool RicostruisciCarico(const Ricostruzione &r, const QString &campo, CaricoDaRicostruire &c,
                        GuastoRicostruzione &guasto)
{
    qint64 trm = 0;
    // Terminal 0 is accepted, load 0 is not.
    if (!campoAmmesso(campo) || !InteroValido(c.carico, 1, Q_INT64_C(9999999999)) ||
        !InteroValido(c.trm, 0, 99999, &trm)) {
        guasto = {6, "carico " + c.carico + " o terminale " + c.trm + " non valido"};
        return false;
    }
    const qint64 nuovo = carichi::InserisciCarico(
        {"caricoterminali_descrizione", "caricoterminali_lavorazione_id", "caricoterminali_terminale"},
        {c.descrizione, r.lavDest.trimmed().toLongLong(), trm}, "nel ricostruire il carico " + c.carico);
    if (nuovo == 0) {
        // Without its own load the readings would go into no load at all.
        guasto = {6, MySql::UltimoErrore};
        return false;
    }
    c.nuovo = QString::number(nuovo);
    // With unione, blanks around the source matricola are dropped before the comparison; the
    // destination column is compared as stored.
    const QString valore = r.unione && campo == "matricola" ? "trim(" + campo + ")" : campo;
    // Only free destination readings, and only real values: an empty code must not gather every
    // reading without one.
    const QString sql = "update " + r.tabellaDest + " d inner join (select distinct " + valore + " as v from " +
                        r.tabellaSorg + " where progressivo in (" + sorgenti(r) + ") and carico=" + c.carico + " and " +
                        Fuzioni::ChiaveValida(valore) + ") s on d." + campo + "=s.v set d.carico=" + c.nuovo +
                        ", d.stato='RIS', d.terminale=" + QString::number(trm) + " where d.progressivo=" + r.lavDest +
                        " and d.stato='NUL'";
    // A reading taken here is no longer NUL, so if a value occurs in two source loads, the one
    // earlier in the list gets the reading.
    if (!MySql::EseguiQuery(1, sql)) {
        main_prg::ScriviLog("### Query che ha dato errore > " + sql);
        guasto = {10, MySql::UltimoErrore};
        return false;
    }
    // This may be 0 without being an error; Ricostruisci judges the sum over the loads.
    c.spostate = QString::number(MySql::RigheModificate);
    return true;
}

bool Ricostruisci(const Ricostruzione &r, const QString &campo, QList<CaricoDaRicostruire> &carichi,
                  GuastoRicostruzione &guasto, const std::function<void(int fatti)> &avanzamento)
{
    // Numbers from an undone attempt point to loads that were not kept, so the placeholders
    // replace them at each start and after a failure.
    const auto daCapo = [&] {
        for (CaricoDaRicostruire &c : carichi)
            c.nuovo = c.spostate = QStringLiteral("???");
    };
    bool passiFatti = false;
    qint64 spostate = 0;
    const bool fatto = MySql::InTransazione(1, [&] {
        // Begun again after a conflict: from the first load.
        daCapo();
        // The outer variables survive a repeated attempt and must be reset with it, or readings
        // would be counted twice.
        guasto = {};
        passiFatti = false;
        spostate = 0;
        for (int i = 0; i < carichi.size(); ++i) {
            if (!RicostruisciCarico(r, campo, carichi[i], guasto))
                return false;
            spostate += carichi[i].spostate.toLongLong();
            // Reported before the transaction has ended, so the count can start again from 1 and
            // the last value does not yet mean success.
            if (avanzamento)
                avanzamento(i + 1);
        }
        passiFatti = true;
        // Empty new loads alone are no rebuild.
        return spostate > 0;
    });
    if (fatto)
        return true;
    // If a load failed, guasto already describes it and is left alone. If all steps passed, moved
    // readings mean that the transaction itself failed, phase 11; none moved leaves guasto blank,
    // which tells the caller that nothing matched.
    if (passiFatti)
        guasto = spostate > 0 ? GuastoRicostruzione{11, MySql::UltimoErrore} : GuastoRicostruzione{};
    daCapo();
    return false;
}

} // namespace carichi
