#include "fieldwork/surveys/Censimenti_Salvataggio.h"

#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QSet>
#include <QStringList>

namespace campo {

namespace {

bool errore(const QString &testo)
{
    main_prg::MostraMessaggio("#", "Errore", "Errore imprevisto nel contrassegnare dei censimenti [ " + testo + " ]");
    return false;
}

// One entry per listed work order: a change made for several at once shows in each one's history.
bool scriviLogUtilizzatore(const QString &ids, const QString &censimenti)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs,
                       "select lavorazione_progressivo from lavorazione where lavorazione_id in (" + ids +
                           ") order by lavorazione_id",
                       {}, "nel leggere il numero delle lavorazioni dei censimenti"))
        return errore(MySql::UltimoErrore);
    const QStringList lista = ids.split(',');
    if (rs.RecordCount() != int(QSet<QString>(lista.begin(), lista.end()).size()))
        return errore("lavorazione non trovata: " + ids);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString numero = rs.Txt("lavorazione_progressivo");
        main_prg::ScriviLogUtilizzatore(
            "Lavorazioni-Censimenti",
            "Modificati i censimenti della lavorazione: " + numero + " - Censimenti: " + censimenti, numero);
    }
    return true;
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
    if (!Fuzioni::SalvaCensimentiLavorazione(lavorazioni, censimenti))
        return false;
    main_prg::ScriviLog("Modificati i censimenti: " + censimenti +
                        " sulla tabella lavorazione per le lavorazioni con id: " + lavorazioni);
    if (!ScriviCensimentiLetture(lavorazioni, censimenti))
        return false;
    QString ids;
    if (main_prg::IdUtilizzatore > 0 && Fuzioni::IdLavorazioniDaLista(lavorazioni, ids))
        return scriviLogUtilizzatore(ids, censimenti);
    return true;
}

} // namespace campo
