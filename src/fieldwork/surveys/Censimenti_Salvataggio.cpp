#include "fieldwork/surveys/Censimenti_Salvataggio.h"

#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QSet>
#include <QStringList>
#include <QVariant>

namespace campo {

namespace {

bool errore(const QString &testo)
{
    main_prg::MostraMessaggio("#", "Errore", "Errore imprevisto nel contrassegnare dei censimenti [ " + testo + " ]");
    return false;
}

// A listed work order as it stands before the click: its number for the log, its string to put back.
struct Lavorazione {
    QString id, numero;
    QVariant censimenti;
};

// The listed work orders, every one of them found; false, after its message, when they could not be read.
bool leggiLavorazioni(const QString &ids, QList<Lavorazione> &lavorazioni)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs,
                       "select lavorazione_id, lavorazione_progressivo, censimenti from lavorazione where "
                       "lavorazione_id in (" +
                           ids + ") order by lavorazione_id",
                       {}, "nel leggere le lavorazioni dei censimenti"))
        return errore(MySql::UltimoErrore);
    const QStringList lista = ids.split(',');
    if (rs.RecordCount() != int(QSet<QString>(lista.begin(), lista.end()).size()))
        return errore("lavorazione non trovata: " + ids);
    for (; !rs.Eof(); rs.MoveNext())
        lavorazioni << Lavorazione{rs.Txt("lavorazione_id"), rs.Txt("lavorazione_progressivo"), rs.Field("censimenti")};
    return true;
}

// The work orders' strings put back after their readings' write failed: the two databases share no
// transaction. False when one of them keeps the new string.
bool ripristina(const QList<Lavorazione> &lavorazioni)
{
    bool ok = true;
    for (const Lavorazione &l : lavorazioni)
        ok = MySql::Esegui(0, "update lavorazione set censimenti=? where lavorazione_id=?", {l.censimenti, l.id},
                           "nel ripristinare i censimenti della lavorazione") &&
             ok;
    return ok;
}

} // namespace

bool ScriviCensimentiLetture(const QString &lavorazioni, const QString &censimenti)
{
    QString ids;
    if (!Fuzioni::IdLavorazioniDaLista(lavorazioni, ids))
        return errore("id non validi: " + lavorazioni);
    if (!MySql::Esegui(1, "update letture set censimenti=? where lavorazione_id in (" + ids + ")", {censimenti},
                       "nel salvare i censimenti delle letture"))
        return errore(MySql::UltimoErrore);
    main_prg::ScriviLog("Modificati i censimenti: " + censimenti + " Sulle Lavorazioni con id: " + lavorazioni);
    return true;
}

bool SalvaCensimentiClic(const QString &lavorazioni, const QString &censimenti)
{
    main_prg::ScriviLog("Provo a modificare i censimenti: " + censimenti +
                        " sulla tabella lavorazione per le lavorazioni con id: " + lavorazioni);
    QString ids;
    if (!Fuzioni::IdLavorazioniDaLista(lavorazioni, ids))
        return errore("id non validi: " + lavorazioni);
    QList<Lavorazione> prima;
    if (!leggiLavorazioni(ids, prima) || !Fuzioni::SalvaCensimentiLavorazione(lavorazioni, censimenti))
        return false;
    main_prg::ScriviLog("Modificati i censimenti: " + censimenti +
                        " sulla tabella lavorazione per le lavorazioni con id: " + lavorazioni);
    if (!ScriviCensimentiLetture(lavorazioni, censimenti)) {
        if (!ripristina(prima))
            main_prg::MostraMessaggio("#", "Errore",
                                      "I censimenti sono stati salvati sulle lavorazioni ma non sulle loro letture: "
                                      "ripetere la modifica dei censimenti");
        return false;
    }
    // One entry per listed work order: a change made for several at once shows in each one's history.
    if (main_prg::IdUtilizzatore > 0)
        for (const Lavorazione &l : prima)
            main_prg::ScriviLogUtilizzatore(
                "Lavorazioni-Censimenti",
                "Modificati i censimenti della lavorazione: " + l.numero + " - Censimenti: " + censimenti, l.numero);
    return true;
}

} // namespace campo
