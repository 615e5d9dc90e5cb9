/*
 * Turns window choices into the pieces of a report statement and runs it. The period functions
 * reduce labels, month or year to one PeriodoReport, whose eight-digit bounds CondizionePeriodo
 * compares with a date key built in SQL by the ChiaveData family. Lists, periods and count columns
 * come back as CondizioneSql, so a caller has to append them in the order their "?" stand in the
 * final text, since values are matched by position. ApriReport then executes the whole, and
 * refusals travel back as an Esito. Only DescrizioniNote keeps state between calls: a cache of
 * note descriptions per client.
 */
#include "readers/reports/Report_Letturisti.h"

#include "readers/reports/Report_Tabella.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"

namespace letturisti {

namespace {

bool bianca(const QString &testo)
{
    return testo.trimmed().isEmpty();
}

// Fills both forms of the bounds together so that they cannot disagree. Year first with padded
// zeros makes text order equal to date order: 5 March 2024 becomes "20240305", below "20241201"
// both as text and as number.
void bounds(PeriodoReport &p, const QDate &inizio, const QDate &fine)
{
    p.inizio = inizio;
    p.fine = fine;
    p.da = inizio.toString("yyyyMMdd");
    p.a = fine.toString("yyyyMMdd");
}

bool annoValido(const QString &anno, int &y)
{
    const QString t = anno.trimmed();
    if (t.size() != 4 || !Fuzioni::IsIntero(t))
        return false;
    y = t.toInt();
    // Four digits alone are not enough: "0999" passes the length test but gives 999 and is
    // refused.
    return y >= 1000;
}

} // namespace

// At most one label is filled from the other; when both are blank they stay blank, which the
// callers rely on to fall through to month or year.
void CompletaEtichetteDate(QString &dataIn, QString &dataOut)
{
    if (!bianca(dataOut) && bianca(dataIn))
        dataIn = dataOut;
    if (bianca(dataOut))
        dataOut = dataIn;
}

bool GiorniDelMese(int mese, const QString &anno, QDate &primo, QDate &ultimo)
{
    int y = 0;
    // Cleared before the checks, so a refused month or year leaves two null dates behind.
    primo = ultimo = QDate();
    if (mese < 0 || mese > 11 || !annoValido(anno, y))
        return false;
    primo = QDate(y, mese + 1, 1);
    // Stepping back from the first of the next month handles month lengths and leap years: mese 1
    // of "2024" gives 1 March minus one day, 29 February.
    ultimo = primo.addMonths(1).addDays(-1);
    return true;
}

esiti::Esito PeriodoRovesciato(const QString &titolo)
{
    return esiti::Esito::Errore("!", titolo, "La data di fine periodo precede la data di inizio");
}

// The sources are tried in order of precedence: labels, then month, then year. The filters are
// changed in place, even when the period is refused afterwards.
esiti::Esito LeggiPeriodoReport(FiltriPeriodo &f, PeriodoReport &p, const QString &testo, const QString &titolo)
{
    p = {};
    const esiti::Esito manca = esiti::Esito::Errore("!", titolo, testo);
    if (bianca(f.anno) && f.mese < 0 && !Fuzioni::IsData(f.dataIn) && !Fuzioni::IsData(f.dataOut))
        return manca;
    CompletaEtichetteDate(f.dataIn, f.dataOut);
    // A month needs a year, so the default is written into the filter before the month is
    // resolved; a year chosen alone never reaches this.
    if (f.mese >= 0 && bianca(f.anno))
        f.anno = f.primoAnno;
    QDate inizio, fine;
    int y = 0;
    if (!bianca(f.dataIn)) {
        inizio = Fuzioni::ValoreData(f.dataIn);
        fine = Fuzioni::ValoreData(f.dataOut);
    } else if (f.mese >= 0) {
        // The result need not be tested here: on failure both dates are null and the validity
        // check below refuses them.
        GiorniDelMese(f.mese, f.anno, inizio, fine);
    } else if (annoValido(f.anno, y)) {
        inizio = QDate(y, 1, 1);
        fine = QDate(y, 12, 31);
    }
    if (!inizio.isValid() || !fine.isValid())
        return manca;
    // Equal dates pass, which is how a single label becomes a one-day period.
    if (fine < inizio)
        return PeriodoRovesciato(titolo);
    bounds(p, inizio, fine);
    return esiti::Esito::Riuscito();
}

esiti::Esito LeggiPeriodoFacoltativo(FiltriPeriodo &f, PeriodoReport &p, bool &presente, const QString &titolo)
{
    p = {};
    // Any text in a label counts as a choice, even one that is not a date. Such input is therefore
    // judged by LeggiPeriodoReport and may be refused with `presente` already true, so the caller
    // must check the outcome as well as the flag.
    presente = !(bianca(f.anno) && f.mese < 0 && bianca(f.dataIn) && bianca(f.dataOut));
    if (!presente)
        return esiti::Esito::Riuscito();
    return LeggiPeriodoReport(f, p, "Prego selezionare un mese", titolo);
}

esiti::Esito LeggiPeriodoDate(FiltriPeriodo &f, PeriodoReport &p, const QString &titolo)
{
    p = {};
    const esiti::Esito manca =
        esiti::Esito::Errore("!", titolo, "Prego selezionare un periodo attraverso data inizio e fine");
    if (!Fuzioni::IsData(f.dataIn) && !Fuzioni::IsData(f.dataOut))
        return manca;
    CompletaEtichetteDate(f.dataIn, f.dataOut);
    const QDate inizio = Fuzioni::ValoreData(f.dataIn), fine = Fuzioni::ValoreData(f.dataOut);
    if (!inizio.isValid() || !fine.isValid())
        return manca;
    // Tested before the order of the dates, so a reversed range across two years gets the message
    // about the year.
    if (inizio.year() != fine.year())
        return esiti::Esito::Errore("!", titolo, "L'anno delle due date deve essere lo stesso");
    if (fine < inizio)
        return PeriodoRovesciato(titolo);
    bounds(p, inizio, fine);
    return esiti::Esito::Riuscito();
}

esiti::Esito LeggiPeriodoAnno(const FiltriPeriodo &f, PeriodoReport &p, const QString &testo, const QString &titolo)
{
    p = {};
    int y = 0;
    if (!annoValido(f.anno, y))
        return esiti::Esito::Errore("!", titolo, testo);
    bounds(p, QDate(y, 1, 1), QDate(y, 12, 31));
    return esiti::Esito::Riuscito();
}

CondizioneSql CondizioneLista(const QString &apertura, const QList<qint64> &valori, const QString &vuota)
{
    // An empty list cannot be written as "in ()", which MySQL rejects, so the caller's replacement
    // condition stands in; the default matches no row.
    if (valori.isEmpty())
        return {vuota, {}};
    CondizioneSql c;
    QStringList segni;
    for (qint64 v : valori) {
        segni << "?";
        c.valori << v;
    }
    // `apertura` has to end with the open parenthesis. With " le.terminale in (" and the values 7
    // and 9 the text is " le.terminale in (?,?) ", and the trailing space lets the next piece
    // follow directly.
    c.testo = apertura + segni.join(',') + ") ";
    return c;
}

CondizioneSql InTesti(const QString &campo, const QStringList &valori)
{
    if (valori.isEmpty())
        return {"0", {}};
    CondizioneSql c{campo + " in (" + QStringList(valori.size(), "?").join(',') + ")", {}};
    for (const QString &v : valori)
        c.valori << v;
    return c;
}

CondizioneSql ListaLetturistiSelezionati(const QStringList &numeri, const QString &apertura)
{
    QList<qint64> terminali;
    for (const QString &n : numeri)
        if (Fuzioni::IsIntero(n))
            terminali << n.trimmed().toLongLong();
    // Returns an empty condition instead of " 1=0 ", so that Vuota() tells the caller that no
    // reader was selected.
    if (terminali.isEmpty())
        return {};
    return CondizioneLista(apertura, terminali);
}

esiti::Esito NessunLetturista(const QString &titolo, const QString &testo)
{
    return esiti::Esito::Errore("!", titolo, testo);
}

esiti::Esito ListaLavorazioniNelPeriodo(const PeriodoReport &p, LavorazioniPeriodo &out)
{
    out = {};
    MySql::Recordset rs;
    // No branch condition: the readings come from this branch's database alone.
    if (!MySql::Esegui(0, rs,
                       "select lavorazione_id, lavorazione_sede_id, ente from lavorazione where "
                       "lavorazione_data_out >= ? and lavorazione_data_out <= ? order by lavorazione_id",
                       {p.da, p.a}, "ListaLavorazioniNelPeriodo"))
        return GiaSegnalato();
    if (rs.Eof())
        return esiti::Esito::Errore("!", "Avviso", "Non ci sono lavorazioni nel periodo indicato");
    // Read while the recordset is still on its first row, the lowest lavorazione_id; the loop
    // below starts from that same row, so it enters the list too.
    out.ente = rs.TxtNum("ente").toLongLong();
    out.sede = rs.TxtNum("lavorazione_sede_id").toLongLong();
    QList<qint64> id;
    for (; !rs.Eof(); rs.MoveNext())
        id << rs.TxtNum("lavorazione_id").toLongLong();
    out.lista = CondizioneLista(" le.lavorazione_id in (", id);
    return esiti::Esito::Riuscito();
}

esiti::Esito LavorazioneDaCombo(const QString &voce, qint64 &progressivo)
{
    progressivo = 0;
    const QString n = Fuzioni::PrimaDi(voce, "-").trimmed();
    if (bianca(voce) || !Fuzioni::IsIntero(n))
        return esiti::Esito::Errore("!", "Lavorazione non selezionata",
                                    "Prego selezionare una lavorazione dal menù a tendina qui a sinistra");
    progressivo = n.toLongLong();
    return esiti::Esito::Riuscito();
}

esiti::Esito EnteDaCombo(const QString &voce, qint64 &ente)
{
    ente = 0;
    // Three characters hold an id of one to three digits: "12 - X" gives "12 ", trimmed to 12.
    const QString n = voce.left(3).trimmed();
    if (bianca(voce) || !Fuzioni::IsIntero(n))
        return esiti::Esito::Errore("!", "Ente non selezionato",
                                    "Prego selezionare un Ente dal menù a tendina a destra");
    ente = n.toLongLong();
    return esiti::Esito::Riuscito();
}

QString ChiaveData(const QString &e)
{
    // The expression is repeated three times, so it should carry no "?" of its own. For
    // "05/03/2024" the parts are "2024", "03" and "05", giving "20240305", the same form as the
    // period's bounds.
    return "concat(substr(" + e + ", -4),substr(" + e + ", 4,2),substr(" + e + ", 1,2))";
}

QString GiornoEffettivo(const QString &alias)
{
    // In MySQL a Null actual date makes the comparison Null, which if() treats as false, so Null
    // and empty text both fall back to data_lettura.
    return "if (" + alias + "data_reale_lettura<>'', " + alias + "data_reale_lettura, " + alias + "data_lettura)";
}

QString ChiaveDataEffettiva(const QString &alias)
{
    return ChiaveData(GiornoEffettivo(alias));
}

QString ChiaveDataLettura(const QString &alias)
{
    return ChiaveData(alias + "data_lettura");
}

QString GiornoDaChiave(const QString &chiave)
{
    return chiave.mid(6, 2) + "/" + chiave.mid(4, 2) + "/" + chiave.left(4);
}

CondizioneSql CondizionePeriodo(const QString &chiave, const PeriodoReport &p, bool numerica)
{
    // The key is written twice but only the two bounds are bound, so `chiave` must not contain a
    // "?".
    CondizioneSql c{" " + chiave + ">=? and " + chiave + "<=? ", {}};
    if (numerica)
        c.valori << p.da.toLongLong() << p.a.toLongLong();
    else
        c.valori << p.da << p.a;
    return c;
}

// The pieces begin with a comma and so must follow another column in the select list. Columns are
// named by position, so the count of codici[i] is read back from "c" plus i, whatever characters
// the code holds. `peso` enters the text as an SQL expression, not as a bound value.
CondizioneSql ColonneCodici(const QStringList &codici, const QString &alias, bool soloPrimo, const QString &peso)
{
    CondizioneSql c;
    for (int i = 0; i < codici.size(); ++i) {
        const QString n = "c" + QString::number(i);
        if (soloPrimo) {
            c.Con(", sum(if(" + alias + "segn1=?, " + peso + ", 0)) as " + n, codici[i]);
        } else {
            // One sum over an "or" adds `peso` once for a row with the code in both segn1 and
            // segn3; three separate sums would add it twice. The code is bound three times to
            // match the three "?".
            c += ", sum(if(" + alias + "segn1=? or " + alias + "segn2=? or " + alias + "segn3=?, " + peso +
                 ", 0)) as " + n;
            c.valori << codici[i] << codici[i] << codici[i];
        }
    }
    return c;
}

esiti::Esito ApriReport(const CondizioneSql &sql, MySql::Recordset &rs, const QString &contesto,
                        const esiti::Esito &vuoto)
{
    if (!MySql::Esegui(1, rs, sql.testo, sql.valori, contesto))
        return GiaSegnalato();
    // On success the recordset is already on the first row, so the caller reads before it moves.
    return rs.Eof() ? vuoto : esiti::Esito::Riuscito();
}

QString TabellaMain(const QString &tabella)
{
    // Backticks inside the database name are doubled, as MySQL quoting requires; `tabella` is
    // appended as given.
    return "`" + QString(MySql::DBMain).replace("`", "``") + "`." + tabella;
}

QString NomeLetturistaSede(const QString &alias)
{
    // LIMIT 1 keeps the sub-select to a single value, since MySQL fails a scalar sub-select that
    // returns several rows. In the select list its branch value must be bound before those of the
    // where clause.
    return "(select letturista_nome from " + TabellaMain("letturista") + " where letturista_numero = " + alias +
           "terminale and letturista_sede_id = ? LIMIT 1)";
}

QString NomeLetturista(const QString &terminale)
{
    return Fuzioni::GetNomeLetturista(terminale);
}

qint64 NumeroCampo(const MySql::Recordset &rs, const QString &campo)
{
    return qint64(Fuzioni::ValoreNumerico(rs.TxtNum(campo)));
}

qint64 SedeCorrente()
{
    return main_prg::Sede_id.trimmed().toLongLong();
}

// False means the query failed; a client without codes gives true and an empty list.
bool CatalogoEnte(qint64 ente, qint64 sede, QList<VoceCatalogo> &voci)
{
    voci.clear();
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs,
                       "select codice, Descrizione, flag_cartolina, flag_matricola, g, a, e from segnalazioni "
                       "where ente_id=? and sede_id=? order by ordine, id",
                       {ente, sede}, "CatalogoEnte"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        VoceCatalogo v;
        v.codice = rs.Txt("codice");
        v.descrizione = rs.Txt("Descrizione");
        v.cartolina = rs.TxtNum("flag_cartolina") == "1";
        v.matricola = rs.TxtNum("flag_matricola") == "1";
        v.g = rs.TxtNum("g") == "1";
        v.a = rs.TxtNum("a") == "1";
        v.e = rs.TxtNum("e") == "1";
        voci << v;
    }
    return true;
}

bool DescrizioniNote::Carica(const QList<qint64> &enti)
{
    voci_.clear();
    lette_.clear();
    return leggi(enti);
}

bool DescrizioniNote::Aggiungi(qint64 ente)
{
    // A client whose read failed is not marked as read, so a later call tries again.
    return lette_.contains(ente) || leggi({ente});
}

bool DescrizioniNote::leggi(const QList<qint64> &enti)
{
    if (enti.isEmpty())
        return true;
    const CondizioneSql lista = CondizioneLista(" and ente_id in (", enti);
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs,
                       "select ente_id, codice, Descrizione from segnalazioni where sede_id=?" + lista.testo +
                           "order by ente_id, ordine, id",
                       QVariantList{SedeCorrente()} + lista.valori, "DescrizioniNote"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        QHash<QString, QString> &c = voci_[rs.TxtNum("ente_id").toLongLong()];
        const QString codice = rs.Txt("codice");
        // Rows arrive in catalogue order, so for a duplicate code the first description is kept.
        if (!c.contains(codice))
            c.insert(codice, rs.Txt("Descrizione"));
    }
    // Clients without any row are marked too, which spares Aggiungi a repeated query for them.
    for (qint64 e : enti)
        lette_.insert(e);
    return true;
}

QString DescrizioniNote::Descrizione(qint64 ente, const QString &codice) const
{
    const QString t = codice.trimmed();
    if (t.isEmpty() || t == "0")
        return {};
    // value() returns an empty default for an unknown client or code and adds nothing to the
    // cache.
    return voci_.value(ente).value(codice);
}

} // namespace letturisti
