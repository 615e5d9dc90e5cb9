/*
 * Runs one query that returns each read meter together with its earlier visits, folds those rows
 * into one record per reading and keeps the records whose location needs checking. Location ids
 * become descriptions while the rows are read, so the comparison works on descriptions and not on
 * ids. The key and heading lists describe the same grid columns position by position, and a
 * correction goes back to the table by work order and sequence.
 */
#include "fieldwork/surveys/Analisi_Locazioni.h"

#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"

namespace campo {

namespace {

// The readings of the check with their two previous visits in one statement: each earlier reading
// of the same service point numbered from the latest (highest id) down.
const char *const Istruzione =
    "select a.id as id_lettura, a.progressivo, a.sequenza, a.appalto_id, a.terminale, a.pdr, a.matricola, "
    "a.ubicazione, "
    "a.locazione_nuova, p.n, p.progressivo as progressivo_prec, p.locazione_nuova as locazione_prec "
    "from letture a left join (select pdr, progressivo, locazione_nuova, "
    "row_number() over (partition by pdr order by id desc) as n from letture where lavorazione_id<? "
    "and pdr in (select pdr from letture where lavorazione_id=?)) p "
    "on p.pdr=a.pdr and p.n<=2 "
    "where a.lavorazione_id=? and a.stato='LET' and a.locazione_nuova<>0 order by a.id, p.n";

// Fills only the analysed reading's own fields; the four fields of the previous visits stay empty
// until AnalizzaLocazioni meets a row with n 1 or 2.
RigaAnalisiLocazioni riga(const MySql::Recordset &rs)
{
    RigaAnalisiLocazioni r;
    r.sequenza = rs.Txt("sequenza");
    r.appalto_id = rs.Txt("appalto_id");
    r.terminale = rs.Txt("terminale");
    r.letturista = Fuzioni::GetNomeLetturista(r.terminale);
    r.pdr = rs.Txt("pdr");
    r.matricola = rs.Txt("matricola");
    r.ubicazione = rs.Txt("ubicazione");
    r.lav = rs.Txt("progressivo");
    r.dato_rilevato = NomeLocazione(rs.Txt("locazione_nuova"));
    return r;
}

} // namespace

QString NomeLocazione(const QString &valore)
{
    if (!Fuzioni::IsNumeric(valore))
        return valore;
    const double id = Fuzioni::ValoreNumerico(valore);
    // The range test comes before the cast because a qint16 holds no more than 32767. "12" gives
    // the description of id 12, while "0" and "40000" give an empty string, which counts as no
    // location.
    return id >= 1 && id <= 32767 ? Fuzioni::GetDescrizioneLocazione(qint16(id)) : QString();
}

bool LocazioneDaVerificare(const RigaAnalisiLocazioni &r)
{
    // With locations at neither visit there is nothing to compare. If only the second previous
    // visit has one, the row is still listed, since the empty locazione1 differs from any
    // description found now.
    const bool nessunaPrima = r.locazione2.trimmed().isEmpty() && r.locazione1.trimmed().isEmpty();
    return !nessunaPrima && r.dato_rilevato != r.locazione1;
}

bool AnalizzaLocazioni(const QString &lavorazioneId, QList<RigaAnalisiLocazioni> &righe, QString &errore)
{
    righe.clear();
    MySql::Recordset rs;
    // The same id is bound three times: as the upper limit of the earlier work orders, to pick the
    // service points and to select the analysed readings.
    if (!MySql::Esegui(1, rs, Istruzione, {lavorazioneId, lavorazioneId, lavorazioneId},
                       "in analisi censimenti locazione")) {
        errore = MySql::UltimoErrore;
        return false;
    }
    QString letturaCorrente;
    for (; !rs.Eof(); rs.MoveNext()) {
        // One row per reading, then its previous visits (n 1, 2) on the rows that follow.
        if (righe.isEmpty() || rs.Txt("id_lettura") != letturaCorrente) {
            letturaCorrente = rs.Txt("id_lettura");
            righe << riga(rs);
        }
        RigaAnalisiLocazioni &r = righe.last();
        const QString n = rs.Txt("n");
        if (n == u"1") {
            r.lav1 = rs.Txt("progressivo_prec");
            r.locazione1 = NomeLocazione(rs.Txt("locazione_prec"));
        } else if (n == u"2") {
            r.lav2 = rs.Txt("progressivo_prec");
            r.locazione2 = NomeLocazione(rs.Txt("locazione_prec"));
        }
    }
    // The filter waits for the end of the loop because a record is complete only after its last
    // joined row.
    QList<RigaAnalisiLocazioni> tenute;
    for (const RigaAnalisiLocazioni &r : righe)
        if (LocazioneDaVerificare(r))
            tenute << r;
    righe = tenute;
    return true;
}

bool CorreggiLocazione(const QString &lavorazioneId, const QString &sequenza, int locazione)
{
    return MySql::Esegui(1, "update letture set locazione_nuova=? where lavorazione_id=? and sequenza=?",
                         {locazione, lavorazioneId, sequenza}, "nel correggere la locazione rilevata");
}

const QStringList &ChiaviAnalisiLocazioni()
{
    // Must stay aligned with IntestazioniAnalisiLocazioni: key "2" is the ninth entry and stands
    // under "[ - 2 ]".
    static const QStringList t = {"sequenza", "appalto_id", "terminale", "letturista", "pdr", "matricola",    "",
                                  "lav2",     "2",          "lav1",      "1",          "lav", "dato_rilevato"};
    return t;
}

const QStringList &IntestazioniAnalisiLocazioni()
{
    static const QStringList t = {"sequenza", "appalto_id", "term", "Letturista", "pdr", "matricola", "ubicazione",
                                  "lav",      "[ - 2 ]",    "lav",  "[ - 1 ]",    "lav", "[ 0 ]"};
    return t;
}

} // namespace campo
