/*
 * Publishes a result or holds it back, then words the run's outcome for the user.
 * ConsegnaRisultato adds to the lists of an EsitoConsegnaRun that the caller keeps for the whole
 * run, and TestoConsegna reads them at the end.
 */
#include "export/delivery/Consegna_Run.h"

#include "startup/main_prg_Log.h"

namespace esportazione {

void ConsegnaRisultato(const DatiPubblicazione &d, bool nonInviare, const PubblicaRisultato &pubblica,
                       EsitoConsegnaRun &esito)
{
    if (nonInviare) {
        main_prg::ScriviLog("Pubblicazione automatica di " + d.percorsoOut +
                            " non eseguita: durante la spedizione è stato chiesto di non inviarlo");
        esito.trattenuti << d.percorsoOut;
        return;
    }
    const EsitoPubblicazione e = pubblica ? pubblica(d) : pubblica_file_out_via_ftp_su_portale(d);
    if (!e.eseguita)
        return;
    // Files that did leave are kept even when the publication as a whole failed, so one result can
    // add to both lists.
    esito.consegnati += e.consegnati;
    if (!e.ok)
        esito.nonConsegnati << d.percorsoOut + (e.errore.isEmpty() ? QString() : " (" + e.errore + ")");
}

QString TestoConsegna(const EsitoConsegnaRun &esito)
{
    QString t;
    if (!esito.nonConsegnati.isEmpty())
        t += "\r\n\r\nATTENZIONE: questi file sono stati scritti ma NON sono stati consegnati all'ente (restano sul "
             "disco):\r\n" +
             esito.nonConsegnati.join("\r\n");
    if (!esito.trattenuti.isEmpty())
        t += "\r\n\r\nQuesti file non sono stati pubblicati automaticamente perché segnalati da non inviare:\r\n" +
             esito.trattenuti.join("\r\n");
    // The number is the full count but at most 20 records are listed: 23 of them give "23", twenty
    // lines and "...".
    if (!esito.nonCollocati.isEmpty())
        t += "\r\n\r\nATTENZIONE: " + QString::number(esito.nonCollocati.size()) +
             " letture non sono state scritte nel foglio dell'ente:\r\n" + esito.nonCollocati.mid(0, 20).join("\r\n") +
             (esito.nonCollocati.size() > 20 ? "\r\n..." : "");
    return t;
}

} // namespace esportazione
