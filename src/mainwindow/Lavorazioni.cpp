/*
 * Lists work orders from the main database (target 0), recounts their readings by state, keeps
 * track of the current one in main_prg globals, and changes or deletes chosen ones. Elenca fills a
 * list that Riconta can then bring up to date and store, and ImpostaCorrente opens one of its
 * entries. Riconta and ImpostaCorrente share one rule, TabellaLettureDi, for where a work order's
 * readings live. Deletion spans two databases: the readings and loads in target 1 go first, and
 * the work order's row goes last.
 */
#include "mainwindow/Lavorazioni.h"

#include "mainwindow/grid/Griglia_Colonne.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Esito.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

namespace lavorazioni {

namespace {

void imposta(QString *errore, const QString &testo)
{
    // Callers may pass no error pointer, in which case the text is dropped.
    if (errore)
        *errore = testo;
}

// Whole numbers joined by ","; false as soon as one is not a whole number.
bool listaIntera(const QStringList &valori, QString &lista)
{
    QStringList parti;
    for (const QString &v : valori) {
        const QString t = Fuzioni::Trim(v);
        if (!Fuzioni::IsIntero(t))
            return false;
        parti << t;
    }
    // The text goes straight into an "in (...)" clause, which is why it is built from checked
    // whole numbers alone. An empty list answers false, because "in ()" is not valid MySQL;
    // callers then stop or leave the clause out.
    lista = parti.join(',');
    return !parti.isEmpty();
}

// An ORDER BY list is accepted only when it holds column names and directions.
bool ordineAmmesso(const QString &ordine)
{
    // Accepts "ente_nome, l.lavorazione_data desc" but not "ifnull(ente, 0)", since brackets match
    // nothing here. Elenca falls back to its default order when the text is refused.
    static const QRegularExpression re(
        QStringLiteral(
            "^\\s*[A-Za-z_][A-Za-z0-9_.]*(\\s+(asc|desc))?(\\s*,\\s*[A-Za-z_][A-Za-z0-9_.]*(\\s+(asc|desc))?)*\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(ordine).hasMatch();
}

QString giorno(const QVariant &v)
{
    // A value that converts to a date is formatted directly. Otherwise its text is parsed, cut to
    // the 19 characters of the pattern so that fractions of a second do not make it fail. Text
    // that still does not parse is returned unchanged.
    const QDateTime d = v.toDateTime();
    if (d.isValid())
        return d.toString("dd/MM/yyyy");
    const QString t = Fuzioni::TXT(v);
    const QDateTime p = QDateTime::fromString(t.left(19), "yyyy-MM-dd HH:mm:ss");
    return p.isValid() ? p.toString("dd/MM/yyyy") : t;
}

qint64 numero(const MySql::Recordset &rs, const QString &campo)
{
    return rs.TxtNum(campo).toLongLong();
}

} // namespace

OpzioniLista OpzioniDaImpostazioni(const QString &filtroEnte, const QString &ordine, const QString &filtroStato)
{
    // Copies the settings as they stand at this moment; a later change to the globals does not
    // reach options already built.
    OpzioniLista o;
    o.filtroEnte = filtroEnte;
    o.ordine = ordine;
    o.filtroStato = filtroStato;
    o.archiviate = main_prg::Mostra_Lavorazioni_Archiviate;
    o.fatturate = main_prg::Mostra_Lavorazioni_Fatturate;
    o.soloSostituzioni = main_prg::Mostra_solo_sostituzioni;
    o.entiUtente = main_prg::PermessiUtilizzatore.Enti;
    return o;
}

bool Elenca(const QString &sedeId, const OpzioniLista &o, QList<Lavorazione> &out, QString *errore)
{
    // Emptied before any check, so a failed call leaves an empty list and not the previous one.
    out.clear();
    // The branch id is joined into the statement as text, so it has to be a whole number.
    const QString sede = Fuzioni::Trim(sedeId);
    if (!Fuzioni::IsIntero(sede)) {
        imposta(errore, "Sede non impostata");
        return false;
    }
    // These two columns are looked up before use, as naming a column the table lacks would fail
    // the whole statement. A constant under the same name takes the place of an absent one, so the
    // reading loop below needs no special case.
    const bool conSel = griglia::EsisteColonna(0, "lavorazione", "SEL");
    const bool conCensimenti = griglia::EsisteColonna(0, "lavorazione", "censimenti");
    QString sql = "select l.lavorazione_id, l.lavorazione_progressivo, l.lavorazione_nome, l.lavorazione_data, "
                  "l.lavorazione_data_in, l.lavorazione_data_out, l.ente, e.ente_nome, l.NULLE, l.RIS, l.ASS, "
                  "l.CAR, l.LET, l.SPE, l.lavorazione_fatturata, l.lavorazione_archiviata";
    sql += conSel ? ", l.SEL" : ", 0 as SEL";
    sql += conCensimenti ? ", l.censimenti" : ", '' as censimenti";
    // The left join keeps work orders without a client; their client name is null and reads as
    // empty. A filter on e.ente_nome drops them, since a comparison with null is not true.
    sql += " from lavorazione l left join ente e on e.ente_id = l.ente where l.lavorazione_sede_id = " + sede;
    // ifnull makes a flag that was never set count as 0, so such a work order stays in the list.
    if (!o.archiviate)
        sql += " and ifnull(l.lavorazione_archiviata, 0) = 0";
    if (!o.fatturate)
        sql += " and ifnull(l.lavorazione_fatturata, 0) = 0";
    if (o.soloSostituzioni)
        sql += " and e.ente_nome like '%SOSTITUZION%'";
    const QString ente = Fuzioni::Trim(o.filtroEnte);
    // A whole number is compared with the client id, anything else with the exact client name,
    // quoted. A client whose name is just digits can therefore not be found by name.
    if (!ente.isEmpty())
        sql += Fuzioni::IsIntero(ente) ? " and l.ente = " + ente : " and e.ente_nome = " + Fuzioni::TraApici(ente);
    QString enti;
    if (!Fuzioni::Trim(o.entiUtente).isEmpty() && listaIntera(o.entiUtente.split(',', Qt::SkipEmptyParts), enti))
        sql += " and l.ente in (" + enti + ")";
    const QString stato = Fuzioni::Trim(o.filtroStato);
    // The condition may come with or without its leading "and"; either way exactly one ends up in
    // the statement. It is inserted as it stands, so it must be built by the program and never
    // from typed text.
    if (!stato.isEmpty())
        sql += stato.startsWith("and ", Qt::CaseInsensitive) ? " " + stato : " and " + stato;
    if (!Fuzioni::Trim(o.ordine).isEmpty() && ordineAmmesso(o.ordine))
        sql += " order by " + o.ordine;
    else
        sql += " order by l.lavorazione_progressivo desc";
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, sql, {}, "nel aprire la lista lavorazioni")) {
        imposta(errore, MySql::UltimoErrore);
        return false;
    }
    out.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        Lavorazione l;
        l.id = rs.TxtNum("lavorazione_id");
        l.lav = rs.TxtNum("lavorazione_progressivo");
        l.nome = rs.Txt("lavorazione_nome");
        l.enteId = rs.TxtNum("ente");
        l.ente = rs.Txt("ente_nome");
        l.data = giorno(rs.Field("lavorazione_data"));
        l.dataIn = rs.Txt("lavorazione_data_in");
        l.dataOut = rs.Txt("lavorazione_data_out");
        l.nul = numero(rs, "NULLE");
        l.ris = numero(rs, "RIS");
        l.ass = numero(rs, "ASS");
        l.car = numero(rs, "CAR");
        l.let = numero(rs, "LET");
        l.sel = numero(rs, "SEL");
        l.spe = numero(rs, "SPE");
        l.fatturata = rs.TxtNum("lavorazione_fatturata") == "1";
        l.archiviata = rs.TxtNum("lavorazione_archiviata") == "1";
        const QString c = rs.Txt("censimenti");
        // One "1" or "2" anywhere in the mask is enough: "0020" sets the flag, "0000" does not.
        l.censimenti = c.contains('1') || c.contains('2');
        out << l;
    }
    return true;
}

bool Lavorazione::ImpostaConteggi(const main_prg::ConteggioStati &c)
{
    const auto di = [&c](const char *stato) { return c.Di(QString::fromLatin1(stato)); };
    // The old values are kept for the comparison at the end, whose answer lets Riconta skip the
    // write for work orders whose counters did not change.
    const Lavorazione prima = *this;
    nul = di("NUL");
    ris = di("RIS");
    ass = di("ASS");
    car = di("CAR");
    let = di("LET");
    sel = di("SEL");
    spe = di("SPE");
    return nul != prima.nul || ris != prima.ris || ass != prima.ass || car != prima.car || let != prima.let ||
           sel != prima.sel || spe != prima.spe;
}

platform::Outcome Riconta(QList<Lavorazione> &elenco, int sogliaArchivio, const QString &aperta)
{
    // Splits the work orders in two: the open one is counted by itself, the others together in one
    // call. Those in the archive table join neither group.
    QList<qint64> numeri;
    bool apertaInLista = false;
    for (const Lavorazione &l : std::as_const(elenco)) {
        if (TabellaLettureDi(l.lav, sogliaArchivio) != u"letture")
            continue;
        if (!Fuzioni::Trim(aperta).isEmpty() && Fuzioni::Trim(l.lav) == Fuzioni::Trim(aperta))
            apertaInLista = true;
        else
            numeri << l.lav.toLongLong();
    }
    QHash<qint64, main_prg::ConteggioStati> conti;
    if (!main_prg::ConteggiPerLavorazioni(numeri, conti))
        return false;
    // Both counts finish before any list entry is touched, so a failed count returns with the list
    // as it was. The [] operator adds the open work order's entry, which the grouped count did not
    // include.
    if (apertaInLista && !main_prg::ConteggiLavorazione(aperta, conti[Fuzioni::Trim(aperta).toLongLong()]))
        return false;
    bool scritti = true;
    for (Lavorazione &l : elenco) {
        if (TabellaLettureDi(l.lav, sogliaArchivio) != u"letture")
            continue;
        // A work order missing from the result gets a default-constructed count.
        const main_prg::ConteggioStati c = conti.value(l.lav.toLongLong());
        // ImpostaConteggi overwrites the entry in place, so this copy is what allows the old
        // counters to be put back. One failed write does not end the loop: the remaining work
        // orders are still stored, and the result is false.
        const Lavorazione prima = l;
        // Counters that could not be stored are not shown as if they were.
        if (l.ImpostaConteggi(c) && !main_prg::ScriviConteggiStati(l.id, c)) {
            l = prima;
            scritti = false;
        }
    }
    return scritti;
}

QString TabellaLettureDi(const QString &numero, int sogliaArchivio)
{
    const QString n = Fuzioni::Trim(numero);
    // The threshold itself belongs to the archive: with 500, number 500 is in letture_archivio and
    // 501 in letture. A threshold of 0 or less, or a number that is not whole, gives letture.
    if (sogliaArchivio > 0 && Fuzioni::IsIntero(n) && n.toLongLong() <= sogliaArchivio)
        return QStringLiteral("letture_archivio");
    return QStringLiteral("letture");
}

void ImpostaCorrente(const Lavorazione &l, int sogliaArchivio)
{
    main_prg::LavorazioneCorrente = l.lav;
    main_prg::IdLavorazioneCorrente = l.id;
    main_prg::NomeLavorazioneCorrente = l.nome;
    main_prg::AppaltoCorrente.clear();
    // Set together with the current number, because the table follows from it; changing one
    // without the other would point at the wrong readings.
    main_prg::TabellaLetture = TabellaLettureDi(l.lav, sogliaArchivio);
}

void ChiudiCorrente()
{
    main_prg::LavorazioneCorrente.clear();
    main_prg::IdLavorazioneCorrente.clear();
    main_prg::NomeLavorazioneCorrente.clear();
    main_prg::AppaltoCorrente.clear();
    // Goes back to the ordinary table instead of being emptied, so the global still holds a usable
    // table name while nothing is open.
    main_prg::TabellaLetture = QStringLiteral("letture");
}

bool LavorazioneAperta()
{
    return Fuzioni::IsIntero(Fuzioni::Trim(main_prg::LavorazioneCorrente));
}

bool ImpostaFlag(const QStringList &ids, Flag flag, bool valore)
{
    QString lista;
    if (!listaIntera(ids, lista))
        return false;
    // A column name cannot be a bound parameter, so it is picked from two fixed texts; the value
    // is bound.
    const QString colonna = flag == Flag::Archiviata ? "lavorazione_archiviata" : "lavorazione_fatturata";
    return MySql::Esegui(0, "update lavorazione set " + colonna + "=? where lavorazione_id in (" + lista + ")",
                         {valore ? 1 : 0}, "in ImpostaFlag");
}

bool CambiaDate(const QStringList &ids, const QString &dataIn, const QString &dataOut, QString *errore)
{
    QString lista;
    if (!listaIntera(ids, lista)) {
        imposta(errore, "Nessuna lavorazione valida selezionata");
        return false;
    }
    // Assignments and values grow together, one "?" for one value in the same order. With just an
    // end date given, the statement sets lavorazione_data_out alone and the start date is left out
    // of it.
    QStringList set;
    QVariantList valori;
    const std::pair<const char *, QString> date[] = {{"lavorazione_data_in", dataIn},
                                                     {"lavorazione_data_out", dataOut}};
    for (const auto &[colonna, testo] : date) {
        if (Fuzioni::Trim(testo).isEmpty())
            continue;
        const QDate d = QDate::fromString(Fuzioni::Trim(testo), "dd/MM/yyyy");
        // Both days are checked before the statement runs, so an invalid one, such as 31/02,
        // leaves both columns as they were.
        if (!d.isValid()) {
            imposta(errore, "Data non valida: " + testo);
            return false;
        }
        set << QString::fromLatin1(colonna) + "=?";
        valori << d.toString("yyyyMMdd");
    }
    if (set.isEmpty()) {
        imposta(errore, "Nessuna data indicata");
        return false;
    }
    if (!MySql::Esegui(0, "update lavorazione set " + set.join(", ") + " where lavorazione_id in (" + lista + ")",
                       valori, "in CambiaDate")) {
        imposta(errore, MySql::UltimoErrore);
        return false;
    }
    return true;
}

namespace {

const QString Titolo = QStringLiteral("Elimina lavorazione");

esiti::Esito errore(const QString &testo)
{
    // In this part "#" goes with a database step that failed, and "!" with a refusal such as an
    // invalid work order or readings already handed out.
    return esiti::Esito::Errore("#", Titolo, testo);
}

// No reading of work order `n` in `tabelle` was handed to a reader or worked (their rows locked to
// the caller's commit); the refusal otherwise, an error when they could not be counted.
esiti::Esito nessunaLavorata(const QStringList &tabelle, const QString &n)
{
    // The row locks last as long as the surrounding transaction, so this has to run inside the one
    // Elimina opens on target 1. Tables are checked in turn and the first with a blocking reading
    // ends the check, so the number in the message is that table's alone.
    for (const QString &t : tabelle) {
        MySql::Recordset rs;
        if (!MySql::Esegui(1, rs,
                           "select count(*) as n from " + t +
                               " where progressivo=? and stato not in ('NUL','RIS') for update",
                           {n.toLongLong()}, "nel contare le letture della lavorazione da eliminare")) {
            return errore("Non è stato possibile controllare le letture della lavorazione " + n +
                          ": la lavorazione non è stata eliminata [ " + MySql::UltimoErrore + " ]");
        }
        if (!rs.Eof() && rs.TxtNum("n").toLongLong() > 0) {
            return esiti::Esito::Errore(
                "!", Titolo,
                "La lavorazione " + n + " ha " + rs.TxtNum("n") +
                    " letture già consegnate ai letturisti o lavorate: non può essere eliminata");
        }
    }
    return esiti::Esito::Riuscito();
}

} // namespace

esiti::Esito Elimina(const Lavorazione &l)
{
    // Two different keys are needed: the number finds the readings, files and loads, the id finds
    // the row in lavorazione. Both are checked before any database is asked.
    const QString n = Fuzioni::Trim(l.lav);
    const QString id = Fuzioni::Trim(l.id);
    if (!Fuzioni::IsIntero(n) || !Fuzioni::IsIntero(id))
        return esiti::Esito::Errore("!", Titolo, "Lavorazione non valida");
    // The readings may sit in the archive table as well: a table whose columns cannot be read is no
    // table without readings, and the deletion stops before its check.
    QStringList tabelle = {QStringLiteral("letture")};
    // There are three answers: no value means the columns could not be read, false leaves the
    // archive table out of the check and the deletion, and true includes it in both.
    const std::optional<bool> archivio = griglia::ColonnaPresente(1, "letture_archivio", "progressivo");
    if (!archivio)
        return errore("Non è stato possibile controllare le letture archiviate della lavorazione " + n +
                      ": la lavorazione non è stata eliminata [ " + MySql::UltimoErrore + " ]");
    if (*archivio)
        tabelle << QStringLiteral("letture_archivio");
    {
        // The check and the deletion in one transaction: a reading handed to a reader meanwhile keeps
        // the work order whole.
        MySql::Transazione t(1);
        if (!t.Ok())
            return errore("La lavorazione " + n + " non è stata eliminata [ " + MySql::UltimoErrore + " ]");
        // The check must come after the transaction has begun and before the first delete.
        // Returning here never reaches Commit.
        if (const esiti::Esito e = nessunaLavorata(tabelle, n); !e.ok)
            return e;
        bool ok = true;
        const QVariantList numero{n.toLongLong()};
        const QString contesto = "nell'eliminare la lavorazione " + n;
        // Once one statement fails, `ok` stays false and the following deletes and the Commit are
        // skipped, so the branch data is committed only when every delete has worked.
        for (const QString &tabella : tabelle)
            ok = ok && MySql::Esegui(1, "delete from " + tabella + " where progressivo=?", numero, contesto);
        ok = ok && MySql::Esegui(1, "delete from caricofile where caricofile_progressivo=?", numero, contesto) &&
             MySql::Esegui(1, "delete from caricoterminali where caricoterminali_lavorazione_id=?", numero, contesto) &&
             t.Commit();
        if (!ok)
            return errore("La lavorazione " + n + " non è stata eliminata [ " + MySql::UltimoErrore + " ]");
    }
    // The work order's row is in the main database, which shares no transaction with the branch's: with
    // the branch's half done, the deletion chosen again finds nothing left to check and ends it.
    if (!MySql::Esegui(0, "delete from lavorazione where lavorazione_id=?", {id.toLongLong()},
                       "nell'eliminare la lavorazione " + n))
        return errore("Le letture, i file e i carichi della lavorazione " + n +
                      " sono stati eliminati, ma la lavorazione è rimasta nell'elenco [ " + MySql::UltimoErrore +
                      " ]: eliminarla di nuovo per concludere.");
    main_prg::ScriviLog("Eliminata la lavorazione " + n + " (id " + id + ") " + l.nome);
    // Done after the row is gone, so a failed deletion leaves the work order open. Without this
    // step the globals would go on naming a work order that no longer exists.
    if (main_prg::LavorazioneCorrente == n)
        ChiudiCorrente();
    return esiti::Esito::Riuscito();
}

} // namespace lavorazioni
