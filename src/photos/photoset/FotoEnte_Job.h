#pragma once
// The web back end's export job: for some installation and client pairs the photo set of one file
// and shipment is zipped on the server and mailed when ready; the program only asks for the job and
// says whether it started.

#include <QDateTime>
#include <QString>

namespace foto {

struct RichiestaJob {
    QString url;
    QString fileName;     // the zip the server is to make
    bool generale = true; // the general export (not a client's own path)
};

// The job's address for pair key `chiave`, from the back end's base address `base` ("/" added when
// missing), the branch, the work order, the shipment and the imported file, at `adesso`.
RichiestaJob ComponiRichiestaJob(const QString &chiave, const QString &base, const QString &sede,
                                 const QString &progressivo, const QString &numeroInvio, const QString &indiceFile,
                                 const QDateTime &adesso);

// Where the archive of a started job can be fetched (installation SOMBREL_SPA): the storage server
// of the setting "genera_foto_storage_sombrel" (the back end's own address when unset).
QString IndirizzoZipSombrel(const QString &fileName);

struct EsitoJob {
    bool avviato = false;
    QString url_zip_sombrel; // set only when the job started for SOMBREL_SPA
};

// Sends the request with the installation's token and judges the answer: started only on a 2xx
// answer holding "Ok". An exchange that fails (no server, time limit) throws interruzioni::Guasto.
EsitoJob AvviaJob(const RichiestaJob &richiesta, const QString &azienda, const QString &token);
inline int TempoMassimoJobMs = 60000;

} // namespace foto
