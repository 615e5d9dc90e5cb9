#pragma once
// Pages of the installation's web back end called after (or instead of) an import: the pages that
// fill a work order's multi-register readings, and one installation's download of its readings
// from its own web service. Values in the addresses are percent-encoded; every call has a time limit.

#include "platform/Http.h"
#include "platform/Outcome.h"
#include "shared/windows/Attivita_Web.h"

#include <QString>
#include <functional>

namespace importazione {

// The registers pages of clients "JEB" and "JEB_2020": false when the page was not reached or did not
// answer OK (MySql::RispostaOk), after the failure was logged and shown.
platform::Outcome scrivi_su_letture_rilevazioni(const QString &progressivo);
platform::Outcome scrivi_su_letture_rilevazioni_prod(const QString &progressivo);

// The readings of the installation's web service into the work order ("LINEA_BULMO" only): the
// page's answer, "OK" when done; empty for any other installation.
QString importa_da_webservices(qint32 progressivo, const QString &lavorazioneId, const QString &parametro);

// The web activity window lives in the base layer; the import's names for it.
using Fuzioni::AttivitaSulWeb;
using Fuzioni::FinestraAttivitaWeb;
inline FinestraAttivitaWeb &AttivitaWeb = Fuzioni::AttivitaWeb;

// A GET of a back-end page within the time limits, the window kept alive meanwhile.
platform::HttpResult ChiamaPagina(const QString &indirizzo, const platform::Timeouts &limiti);
// A back-end page: its answer (the text inside <body> for HTML), or false with `errore` when it could
// not be read in time.
bool LeggiPagina(const QString &indirizzo, QString &risposta, QString *errore = nullptr);

} // namespace importazione
