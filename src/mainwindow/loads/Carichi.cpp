/*
 * Lists the loads of a work order or of a terminal with their readings counted by state, and
 * removes a load left without readings. For a work order the grouped rows of
 * main_prg::ContaLetture are summed per load by Conta, and Elenca attaches the sums to the load
 * records by id; for a terminal a single query does both. Failed reads return false with the
 * output list or hash empty.
 */
#include "mainwindow/loads/Carichi.h"

#include "mainwindow/grid/Griglia_Colonne.h"
#include "shared/readings/Letture_InSpedizione.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/MySql_Blocchi.h"
#include "startup/main_prg_Log.h"

#include <QSet>
#include <algorithm>

namespace carichi {

namespace {

// The terminal number is the index into TabellaLetturisti. Text that is no number, or a number
// outside the table, gives an empty name; the negative test must precede the conversion to size_t,
// which would turn -1 into a huge index.
QString nomeLetturista(const QString &terminale)
{
    bool ok = false;
    const int n = terminale.toInt(&ok);
    if (!ok || n < 0 || n >= int(caricamenti::TabellaLetturisti.size()))
        return {};
    return caricamenti::TabellaLetturisti[size_t(n)].nome;
}

} // namespace

namespace {

// Points into the caller's own counts, so adding through it changes them. Any other state gives
// nullptr, and its readings enter no counter.
qint64 *contatore(Conteggi &c, const QString &stato)
{
    return stato == "RIS"   ? &c.ris
           : stato == "ASS" ? &c.ass
           : stato == "CAR" ? &c.car
           : stato == "LET" ? &c.let
           : stato == "SEL" ? &c.sel
           : stato == "SPE" ? &c.spe
                            : nullptr;
}

} // namespace

bool Conta(const QString &numero, const QString &tabella, QHash<QString, Conteggi> &out, const QDate &oggi,
           QStringList *dateLettura)
{
    out.clear();
    if (dateLettura)
        dateLettura->clear();
    // The readings grouped by load, state and day: the counts of the loads and the days of the
    // work order come from these few rows.
    QVector<main_prg::ConteggioLetture> conti;
    if (!main_prg::ContaLetture(numero, tabella, true, conti))
        return false;
    const QString oggiTesto = oggi.toString("dd/MM/yyyy");
    QHash<QString, QSet<QString>> giorni;
    QSet<QString> date;
    for (const main_prg::ConteggioLetture &r : std::as_const(conti)) {
        const QString &giorno = r.dataLettura;
        // Collected before load "0" is skipped, so the work order's days include those of readings
        // in no load.
        if (!giorno.isEmpty())
            date.insert(giorno);
        if (r.carico == "0")
            continue;
        // Creates the load's entry even if the state has no counter. The reference is used only
        // within this turn, because a later insertion into the hash may move the entries.
        Conteggi &c = out[r.carico];
        if (qint64 *k = contatore(c, r.stato))
            *k += r.n;
        // Only these states count towards a load's days. A load with 10 LET today, 4 SPE today and
        // 6 LET yesterday gets giorni 2, as the set keeps today once, and oggi 14.
        const bool restituita = r.stato == "LET" || r.stato == "SEL" || r.stato == "SPE";
        if (restituita && !giorno.isEmpty()) {
            giorni[r.carico].insert(giorno);
            if (giorno == oggiTesto)
                c.oggi += r.n;
        }
    }
    for (auto it = out.begin(); it != out.end(); ++it)
        it->giorni = giorni.value(it.key()).size();
    if (dateLettura) {
        // Sorted as dates, newest first, since dd/MM/yyyy text would sort by day of the month.
        // Texts that are no valid date are kept and go last, in text order.
        QList<QDate> giorniValidi;
        QStringList altri;
        for (const QString &g : date) {
            const QDate d = QDate::fromString(g, "dd/MM/yyyy");
            if (d.isValid())
                giorniValidi << d;
            else
                altri << g;
        }
        std::sort(giorniValidi.begin(), giorniValidi.end(), std::greater<>());
        for (const QDate &d : giorniValidi)
            *dateLettura << d.toString("dd/MM/yyyy");
        altri.sort();
        *dateLettura << altri;
    }
    return true;
}

bool ContaStati(const QString &numero, const QString &tabella, QHash<QString, Conteggi> &out)
{
    out.clear();
    QVector<main_prg::ConteggioLetture> conti;
    if (!main_prg::ContaLetture(numero, tabella, false, conti))
        return false;
    // Like Conta without the days: giorni and oggi keep their initial values, and load "0" is left
    // out here too.
    for (const main_prg::ConteggioLetture &r : std::as_const(conti))
        if (r.carico != "0")
            if (qint64 *k = contatore(out[r.carico], r.stato))
                *k += r.n;
    return true;
}

bool Elenca(const QString &numero, const QString &tabella, bool conteggi, QList<Carico> &out, const QDate &oggi,
            QStringList *dateLettura)
{
    out.clear();
    const QString n = Fuzioni::Trim(numero);
    if (!Fuzioni::IsIntero(n))
        return true; // no work order open: nothing to list
    // The time band is selected only where the table has the column, since naming a missing one
    // would fail the whole query; otherwise fasciaOraria stays empty.
    const bool conFascia = griglia::EsisteColonna(1, "caricoterminali", "caricoterminali_fascia_oraria");
    const QString sql = QString("select caricoterminali_id, caricoterminali_descrizione, caricoterminali_terminale, "
                                "caricoterminali_data_in, caricoterminali_data_out%1 from caricoterminali "
                                "where caricoterminali_lavorazione_id=? order by caricoterminali_id desc")
                            .arg(conFascia ? ", caricoterminali_fascia_oraria" : "");
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, {n.toLongLong()}, "nel aprire la lista carichi"))
        return false;
    QHash<QString, Conteggi> conti;
    // dateLettura is touched only through this call, so a caller that asks for no counts finds it
    // as it was.
    if (conteggi && !Conta(n, tabella, conti, oggi, dateLettura))
        return false;
    out.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        Carico c;
        c.id = rs.TxtNum("caricoterminali_id");
        c.descrizione = rs.Txt("caricoterminali_descrizione");
        c.terminale = rs.TxtNum("caricoterminali_terminale");
        c.letturista = nomeLetturista(c.terminale);
        c.dataIn = rs.Txt("caricoterminali_data_in");
        c.dataOut = rs.Txt("caricoterminali_data_out");
        c.fasciaOraria = conFascia ? rs.Txt("caricoterminali_fascia_oraria") : QString();
        // Matched by text, so the id must be written just as ContaLetture gives carico. A load
        // without readings is not in the hash and gets default counts.
        c.conteggi = conti.value(c.id);
        out << c;
    }
    return true;
}

bool CarichiTerminale(const QString &terminale, const QString &limiteInferiore, QList<CaricoLetturista> &out)
{
    out.clear();
    const QString t = Fuzioni::Trim(terminale);
    // Unlike Elenca, which takes a missing work order as an empty list, a terminal that is no
    // whole number is a failure.
    if (!Fuzioni::IsIntero(t))
        return false;
    // The readings an export run holds count as SEL.
    const QString stato = letture_spedizione::ColonnaStato(-1, QStringLiteral("l."));
    QString sql =
        "select c.caricoterminali_lavorazione_id as lav, c.caricoterminali_id, c.caricoterminali_descrizione, "
        "c.caricoterminali_data_in, c.caricoterminali_data_out";
    // One sum per state, named by the state in lower case; the reading loop below fetches the
    // columns by these names, so a state added here needs its line there too. The left join keeps
    // loads that have no readings in the list.
    for (const char *st : {"RIS", "ASS", "CAR", "LET", "SEL", "SPE"})
        sql += QString(", sum(if(%1='%2',1,0)) as %3").arg(stato, QLatin1String(st), QString::fromLatin1(st).toLower());
    sql += " from caricoterminali c left join letture l on l.carico = c.caricoterminali_id "
           "and l.progressivo = c.caricoterminali_lavorazione_id where c.caricoterminali_terminale = ?";
    QVariantList parametri{t.toLongLong()};
    const QString limite = Fuzioni::Trim(limiteInferiore);
    // The limit is inclusive, and one that is no whole number sets no lower bound. Its value is
    // appended after the terminal because parameters bind in the order of the question marks.
    if (Fuzioni::IsIntero(limite)) {
        sql += " and c.caricoterminali_lavorazione_id >= ?";
        parametri << limite.toLongLong();
    }
    sql += " group by c.caricoterminali_id order by c.caricoterminali_lavorazione_id desc, c.caricoterminali_id desc";
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, parametri, "nel leggere i carichi del terminale " + t))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        CaricoLetturista c;
        c.lavorazione = rs.TxtNum("lav");
        c.carico.id = rs.TxtNum("caricoterminali_id");
        c.carico.descrizione = rs.Txt("caricoterminali_descrizione");
        c.carico.terminale = t;
        c.carico.letturista = nomeLetturista(t);
        c.carico.dataIn = rs.Txt("caricoterminali_data_in");
        c.carico.dataOut = rs.Txt("caricoterminali_data_out");
        Conteggi &k = c.carico.conteggi;
        k.ris = rs.TxtNum("ris").toLongLong();
        k.ass = rs.TxtNum("ass").toLongLong();
        k.car = rs.TxtNum("car").toLongLong();
        k.let = rs.TxtNum("let").toLongLong();
        k.sel = rs.TxtNum("sel").toLongLong();
        k.spe = rs.TxtNum("spe").toLongLong();
        out << c;
    }
    return true;
}

// The lock works only between callers that use the same name, so it is built from the number: " 12
// " and "12" both end as "carico 12" once EliminaSeVuoto has converted them.
QString BloccoCarico(qint64 carico)
{
    return "carico " + QString::number(carico);
}

bool EliminaSeVuoto(const QString &carico)
{
    const qint64 id = carico.trimmed().toLongLong();
    // Text that is no number converts to 0 and stops here, as does "0", which marks readings in no
    // load.
    if (id <= 0)
        return false;
    // A reading reserved into the load at this moment keeps it: on one server the statement sees it, on
    // a cluster the load's lock row makes one of the two begin again.
    qint64 tolti = 0;
    const bool ok = MySql::InTransazione(1, [&] {
        if (!MySql::PrendiBlocco(1, BloccoCarico(id)) ||
            !MySql::Esegui(1,
                           "delete from caricoterminali where caricoterminali_id=? and not exists (select 1 from "
                           "letture l where l.carico=?)",
                           {id, id}, "nell'eliminare il carico rimasto vuoto"))
            return false;
        // Taken straight after the delete, before another statement can replace the shared row
        // count.
        tolti = MySql::RigheModificate;
        return true;
    });
    // True only when a row was really removed: a load that still has readings, one already gone
    // and a failed transaction all give false.
    return ok && tolti > 0;
}

} // namespace carichi
