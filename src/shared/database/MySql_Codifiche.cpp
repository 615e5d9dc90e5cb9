#include "shared/database/MySql_Codifiche.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Log.h"

namespace MySql {

namespace {

struct Sorgente {
    const QString &tabella;
    const char *ordine;
    const char *erroreLog;
};

bool carica(TabellaCodifiche &t, int appaltoId, const Sorgente &s)
{
    t.fill({});
    t[0].ente = t[0].zux = "0";
    if (appaltoId == 0)
        return true;
    auto errore = [&] {
        const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
        main_prg::ScriviLog(s.erroreLog + (a ? a->ente_nome + " " + a->fornitura_descrizione : QString()));
        return false;
    };
    Recordset rs;
    if (!Esegui(0, rs, "select * from " + s.tabella + " where appalto_id=?" + s.ordine, {appaltoId},
                "nel leggere la tabella " + s.tabella))
        return errore();
    size_t n = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (++n >= t.size())
            return errore(); // more rows than the table holds: the count stays "0"
        t[n] = {rs.Txt("ente"), rs.Txt("zux"), rs.Txt("descrizione")};
    }
    t[0].ente = t[0].zux = QString::number(n);
    return true;
}

} // namespace

platform::Outcome CaricaCodificaForniture(int appaltoId)
{
    return carica(CodificaForniture, appaltoId,
                  {TabellaCodificaForniture, "", "### Errore nel aprire le codifiche forniture per l'appalto "});
}

platform::Outcome CaricaCodificaAccessibilita(int appaltoId)
{
    return carica(CodificaAccessibilita, appaltoId,
                  {TabellaCodificaAccessibilita, " order by id",
                   "### Errore nel aprire le codifiche accessibilita  per l'appalto "});
}

int NumeroCodifiche(const TabellaCodifiche &tabella)
{
    return tabella[0].ente.toInt();
}

bool CodificaDaSalvare(const RecordCodifica &riga)
{
    return !riga.ente.isEmpty() || !riga.zux.isEmpty();
}

platform::Outcome SalvaCodifiche(const QString &tabella, int appaltoId, const QList<RecordCodifica> &righe)
{
    // The table name goes into the statement as an identifier: only the two known ones.
    if (tabella != TabellaCodificaForniture && tabella != TabellaCodificaAccessibilita) {
        main_prg::ScriviLog("### Errore nel salvare le codifiche: tabella sconosciuta [ " + tabella + " ]");
        return false;
    }
    if (appaltoId <= 0)
        return false;
    const QString appalto = QString::number(appaltoId);
    QStringList valori;
    for (const RecordCodifica &r : righe)
        if (CodificaDaSalvare(r))
            valori << "(" + appalto + ", " + Fuzioni::TraApici(r.ente) + ", " + Fuzioni::TraApici(r.zux) + ", " +
                          Fuzioni::TraApici(r.descrizione) + ")";
    bool ok = false;
    {
        // The old rows go only when the new ones are in.
        Transazione tr(0);
        ok = tr.Ok() && EseguiQuery(0, "delete from " + tabella + " where appalto_id=" + appalto) &&
             (valori.isEmpty() ||
              EseguiQuery(0, "insert into " + tabella + " (appalto_id, ente, zux, descrizione) values " +
                                 valori.join(", "))) &&
             tr.Commit();
    }
    // Every run loads its contract's rows again: tables not reloaded here only show the editor less.
    // After a save its failure asks nobody to save again.
    const auto ricarica = [&appalto, appaltoId] {
        if (!CaricaCodificaForniture(appaltoId) || !CaricaCodificaAccessibilita(appaltoId))
            main_prg::ScriviLog("### Codifiche dell'appalto " + appalto + " non ricaricate dopo il salvataggio");
    };
    if (ok)
        main_prg::AggiornaDopoIlLavoro("le codifiche dell'appalto " + appalto, ricarica);
    else
        ricarica();
    return ok;
}

} // namespace MySql
