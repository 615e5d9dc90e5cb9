#pragma once
// The pages of outside services that the main window reads (notice, photo, OCR, walk-by and
// self-reading servers): one call with a time limit, the body of the answer, and the two services
// that bring readings into the open work order.

#include "platform/Http.h"

#include <QString>
#include <functional>

namespace servizi {

// Reads one page. Tests replace it with their own stand-in; by default a GET with the time limits
// of the settings PARAMETRI/timeout_connessione_ms and timeout_pagina_ms (30 s).
using LettorePagina = std::function<platform::HttpResult(const QString &indirizzo)>;
LettorePagina &Pagina();
// The default reader (also used by Pagina() until a test replaces it).
platform::HttpResult LeggiPagina(const QString &indirizzo);

// A base address of a service from the settings (section PARAMETRI), with its "/" at the end;
// empty when not set.
QString IndirizzoServizio(const QString &chiave);

// The walk-by service's answer: "OK-n[-...]" when the export worked.
struct EsitoWalkby {
    bool ok = false;
    QString acquisite; // n
};
EsitoWalkby LeggiEsitoWalkby(const QString &risposta);
// The address of the walk-by export route and of the self-readings page for a work order.
QString IndirizzoWalkby(const QString &base, const QString &numero);
QString IndirizzoAutoletture(const QString &base, const QString &numero);

} // namespace servizi
