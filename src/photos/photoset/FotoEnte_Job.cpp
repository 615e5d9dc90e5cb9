/*
 * Asks the web back end to build a photo zip and reports whether the job was started.
 * ComponiRichiestaJob prepares address and file name without sending anything, and AvviaJob sends
 * them. The file name is fixed before the request, so the address of the finished zip can be
 * worked out from it.
 */
#include "photos/photoset/FotoEnte_Job.h"

#include "platform/Http.h"
#include "shared/Interruzioni.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"

namespace foto {

namespace {

QString conBarra(const QString &base)
{
    return base.endsWith('/') ? base : base + '/';
}

QString percorsoJob(const QString &chiave)
{
    if (chiave == "PRUV|PRUV")
        return "api/legacy/customizations/pruv/pruv_zip_photos";
    if (chiave == "VUX_GOOGLE|NORB_SOSTITUZIONI")
        return "api/legacy/customizations/norb/norb_zip_photos_replacements";
    if (chiave == "VUX_GOOGLE|NORB_CHIUSURE")
        return "api/legacy/customizations/norb/norb_zip_photos_closures";
    // Empty means the pair has no path of its own and takes the general export.
    return {};
}

} // namespace

RichiestaJob ComponiRichiestaJob(const QString &chiave, const QString &base, const QString &sede,
                                 const QString &progressivo, const QString &numeroInvio, const QString &indiceFile,
                                 const QDateTime &adesso)
{
    RichiestaJob r;
    QString percorso = percorsoJob(chiave);
    r.generale = percorso.isEmpty();
    if (r.generale) {
        percorso = "api/legacy/letture/photos/export";
        // The general name carries the moment, as in "123_1_4_20240305_140709.zip"; the pairs with
        // their own path get "123_4.zip", the same at each run.
        r.fileName = progressivo + "_" + indiceFile + "_" + numeroInvio + "_" + adesso.toString("yyyyMMdd") + "_" +
                     adesso.toString("HHmmss") + ".zip";
    } else {
        r.fileName = progressivo + "_" + numeroInvio + ".zip";
    }
    r.url = conBarra(base) + percorso + "?" +
            platform::encodeQuery({{"sede_id", sede},
                                   {"progressivo", progressivo},
                                   {"numeroInvio", numeroInvio},
                                   {"indiceFile", indiceFile},
                                   {"fileName", r.fileName}});
    return r;
}

QString IndirizzoZipSombrel(const QString &fileName)
{
    const QString server = main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI",
                                                       "genera_foto_storage_sombrel", main_prg::ftp_host)
                               .trimmed();
    // Uses the file name sent with the request, so both must come from the same RichiestaJob.
    return conBarra(server) + "storage/rinomina_foto/" + fileName;
}

EsitoJob AvviaJob(const RichiestaJob &richiesta, const QString &azienda, const QString &token)
{
    if (richiesta.generale)
        main_prg::ScriviLog("richiesto zip foto con url: " + richiesta.url);
    platform::HttpClient http(platform::Timeouts{15000, TempoMassimoJobMs, 60});
    const platform::HttpResult r = http.get(richiesta.url, {"Authorization: " + token});
    // Status 0 stands for no HTTP answer and stops the run. An error status from the server does
    // not throw; it ends as avviato false.
    if (r.status == 0)
        throw interruzioni::Guasto{r.error};
    main_prg::ScriviLog(r.text());
    EsitoJob esito;
    // Both a successful status and the text "Ok", in that case, are needed.
    esito.avviato = r.ok && r.text().contains("Ok");
    // The address is filled in only for this installation and a started job; otherwise it keeps
    // its initial value.
    if (esito.avviato && azienda.toUpper() == "SOMBREL_SPA")
        esito.url_zip_sombrel = IndirizzoZipSombrel(richiesta.fileName);
    return esito;
}

} // namespace foto
