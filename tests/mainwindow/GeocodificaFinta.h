#pragma once
// The geocoding service as the tests answer it: every address found at 45.07, 7.68.

#include "mainwindow/services/Servizi_Web.h"

namespace zt {

inline servizi::LettorePagina GeocodificaFinta()
{
    return [](const QString &) {
        platform::HttpResult r;
        r.ok = true;
        r.status = 200;
        r.body = "OK&lat=45,07&long=7.68&indirizzo_trovat= Via";
        return r;
    };
}

} // namespace zt
