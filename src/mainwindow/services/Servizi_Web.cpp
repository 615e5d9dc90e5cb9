/*
 * Builds the addresses of outside services, reads pages over HTTP and parses the walk-by answer.
 * Pagina() holds the function that reads a page, LeggiPagina until another is assigned to the
 * reference it returns. LeggiPagina takes its time limits from the settings at each call.
 */
#include "mainwindow/services/Servizi_Web.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <QCoreApplication>

namespace servizi {

namespace {

int millisecondi(const char *chiave, int predefinito)
{
    const QString v = main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", QString::fromLatin1(chiave),
                                                  QString::number(predefinito))
                          .trimmed();
    // A text that is not a whole number, or is negative, falls back to the default: "-5" for the
    // connection limit gives 15000.
    return Fuzioni::IsIntero(v) && v.toInt() >= 0 ? v.toInt() : predefinito;
}

} // namespace

platform::HttpResult LeggiPagina(const QString &indirizzo)
{
    platform::Timeouts limiti{millisecondi("timeout_connessione_ms", 15000), millisecondi("timeout_pagina_ms", 30000),
                              30};
    platform::HttpClient http(limiti);
    // The windows keep repainting while a page works.
    http.setProgress([](qint64, qint64) {
        // Pending window events are handled inside the call, so their handlers may run before
        // `get` returns.
        QCoreApplication::processEvents();
        return true;
    });
    return http.get(indirizzo, {QStringLiteral("Cache-Control: no-cache")});
}

LettorePagina &Pagina()
{
    static LettorePagina lettore = LeggiPagina;
    return lettore;
}

QString IndirizzoServizio(const QString &chiave)
{
    QString v = main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, {}).trimmed();
    // An address that is not set stays empty instead of becoming "/", so it can still be told from
    // a set one.
    if (!v.isEmpty() && !v.endsWith('/'))
        v += '/';
    return v;
}

EsitoWalkby LeggiEsitoWalkby(const QString &risposta)
{
    EsitoWalkby e;
    if (!risposta.contains(QLatin1String("OK")))
        return e;
    // "OK-12-3" splits into "OK", "12" and "3" and gives "12"; a bare "OK" has no second part and
    // leaves `ok` false.
    const QStringList parti = risposta.split('-');
    if (parti.size() < 2)
        return e;
    e.ok = true;
    e.acquisite = parti[1].trimmed();
    return e;
}

QString IndirizzoWalkby(const QString &base, const QString &numero)
{
    // `base` must already end with "/", as IndirizzoServizio gives it, because the path is
    // appended directly.
    return base + "zux-walkby/api/exportroute/1/" + platform::encodeQueryValue(numero.trimmed());
}

QString IndirizzoAutoletture(const QString &base, const QString &numero)
{
    return base + "ZUX_4/recupera_autoletture_bruk.php?progressivo=" + platform::encodeQueryValue(numero.trimmed());
}

} // namespace servizi
