#include "shared/foto/Foto_Prese.h"

#include "platform/Http.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

namespace foto {

QString IndirizzoFotoPresaWeb(const QString &puntoConsegna, const QString &presa, const QString &indice, int larghezza,
                              int altezza)
{
    return main_prg::ftp_host.trimmed() + "api/legacy/prese/" + presa.trimmed() + "/photos/" + puntoConsegna.trimmed() +
           "/" + indice.trimmed() + "?width=" + QString::number(larghezza) + "&height=" + QString::number(altezza);
}

Contenuto MostraFotoPresaWeb(const QString &puntoConsegna, const QString &presa, const QString &indice, int larghezza,
                             int altezza)
{
    const QString indirizzo = IndirizzoFotoPresaWeb(puntoConsegna, presa, indice, larghezza, altezza);
    Contenuto c = DaIndirizzo(indirizzo, {"Authorization: " + main_prg::TokenApi});
    // A server error, told by its page or by its status, means no photo.
    if (c.immagine.isEmpty() && (c.testo.contains("Server Error") || c.testo.contains("(HTTP 5")))
        c.testo = "Nessuna foto";
    return c;
}

QString INTERROGA_WEB(const QString &indirizzo)
{
    platform::Timeouts limiti;
    limiti.totalMs = TempoMassimoMs;
    platform::HttpClient http(limiti);
    const platform::HttpResult r = http.get(indirizzo);
    if (!r.ok) {
        main_prg::ScriviLog("### Errore INTERROGA_WEB [ " + r.error + " ]");
        return {};
    }
    return r.innerBodyText();
}

} // namespace foto
