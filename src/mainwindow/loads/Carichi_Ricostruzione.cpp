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

qint64 conta(const QString &sql)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, sql) || rs.Eof())
        return 0;
    return rs.Field(0).toLongLong();
}

QString sorgenti(const Ricostruzione &r)
{
    return r.lavSorg.join(',');
}

bool campoAmmesso(const QString &campo)
{
    return campo == "pdr" || campo == "matricola";
}

} // namespace

bool ApriRicostruzione(Ricostruzione &r, QList<CaricoDaRicostruire> &carichi)
{
    carichi.clear();
    if (!InteroValido(r.lavDest, 1, Q_INT64_C(9999999999)) || r.lavSorg.isEmpty())
        return false;
    for (const QString &s : r.lavSorg)
        if (!InteroValido(s, 1, Q_INT64_C(9999999999)))
            return false;
    r.tabellaDest = Fuzioni::GetTabellaLetture(r.lavDest, false);
    r.tabellaSorg = Fuzioni::GetTabellaLetture(r.lavSorg.last(), false);
    r.casoA = r.tabellaDest != r.tabellaSorg;
    if (r.casoA) {
        r.tabellaDest = "letture";
        r.tabellaSorg = "letture_archivio";
    }
    r.totDest = conta("select count(*) from " + r.tabellaDest + " where progressivo=" + r.lavDest);
    r.totSorg = 0;
    for (const QString &s : r.lavSorg) {
        r.totSorg += conta("select count(*) from " + r.tabellaSorg + " where progressivo=" + s);
        MySql::Recordset rs;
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

qint64 ContaAbbinate(const Ricostruzione &r, const QString &campo)
{
    if (!campoAmmesso(campo))
        return 0;
    if (r.casoA)
        return conta("select count(distinct l." + campo + ") from letture l inner join letture_archivio a on l." +
                     campo + "=a." + campo + " and a.progressivo in (" + sorgenti(r) +
                     ") and l.progressivo=" + r.lavDest + " where " + Fuzioni::ChiaveValida("l." + campo));
    // A value that occurs at least twice among the readings of both work orders.
    return conta("select count(*) from (select " + campo + " from letture where progressivo in (" + sorgenti(r) + "," +
                 r.lavDest + ") and " + Fuzioni::ChiaveValida(campo) + " group by " + campo +
                 " having count(*) > 1) v");
}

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

bool RicostruisciCarico(const Ricostruzione &r, const QString &campo, CaricoDaRicostruire &c)
{
    qint64 trm = 0;
    if (!campoAmmesso(campo) || !InteroValido(c.carico, 1, Q_INT64_C(9999999999)) ||
        !InteroValido(c.trm, 0, 99999, &trm))
        return false;
    const qint64 nuovo = carichi::InserisciCarico(
        {"caricoterminali_descrizione", "caricoterminali_lavorazione_id", "caricoterminali_terminale"},
        {c.descrizione, r.lavDest.trimmed().toLongLong(), trm}, "nel ricostruire il carico " + c.carico);
    if (nuovo == 0)
        return false; // without its own load the readings would go into no load at all
    c.nuovo = QString::number(nuovo);
    const QString valore = r.unione && campo == "matricola" ? "trim(" + campo + ")" : campo;
    // Only free destination readings, and only real values: an empty code must not gather every
    // reading without one.
    const QString sql = "update " + r.tabellaDest + " d inner join (select distinct " + valore + " as v from " +
                        r.tabellaSorg + " where progressivo in (" + sorgenti(r) + ") and carico=" + c.carico + " and " +
                        Fuzioni::ChiaveValida(valore) + ") s on d." + campo + "=s.v set d.carico=" + c.nuovo +
                        ", d.stato='RIS', d.terminale=" + QString::number(trm) + " where d.progressivo=" + r.lavDest +
                        " and d.stato='NUL'";
    if (!MySql::EseguiQuery(1, sql)) {
        main_prg::ScriviLog("### Query che ha dato errore > " + sql);
        return true;
    }
    c.spostate = QString::number(MySql::RigheModificate);
    return true;
}

} // namespace carichi
