#include "export/Verifiche_Enti.h"

#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <cmath>

namespace esportazione {

namespace {

double numero(const QString &v)
{
    return Fuzioni::IsNumeric(v) ? Fuzioni::ValoreNumerico(v) : 0;
}

} // namespace

bool VerificaConsumoEccessivo(const QString &letturaPrecedente, const QString &lettura, const QString &consumoAnnuo,
                              const QString &dataPrecedente, const QString &dataLettura)
{
    const bool precedente = Fuzioni::IsNumeric(letturaPrecedente);
    const double C = precedente && Fuzioni::IsNumeric(lettura) ? numero(lettura) - numero(letturaPrecedente) : 0;
    double E = 0;
    if (precedente && Fuzioni::IsNumeric(consumoAnnuo) && Fuzioni::IsData(dataPrecedente) &&
        Fuzioni::IsData(dataLettura)) {
        const qint64 D = Fuzioni::ValoreData(dataPrecedente).daysTo(Fuzioni::ValoreData(dataLettura));
        const double annuo = numero(consumoAnnuo);
        if (annuo > 0 && D > 0)
            E = std::trunc(annuo / 365 * double(D));
    }
    return (C > 150 && E < 50) || (C > 200 && E >= 50 && E <= 100) || (C > 2 * E && E > 100);
}

bool ImpostaZonaLibroPaginaNuovi(const Tracciato &t, const QString &zona, const QString &libro, const QString &pagina,
                                 const QString &extra, QString &record)
{
    struct Parte {
        const QString &valore;
        int da, lunghezza;
        const char *campo;
    };
    const Parte parti[] = {
        {zona, 0, 3, "NEW_nuova_zona"}, {libro, 3, 4, "NEW_nuovo_libro"}, {pagina, 7, 6, "NEW_nuova_pagina"}};
    for (const Parte &p : parti) {
        const QString nuovo = Fuzioni::RiempiCampo(p.valore, QStringLiteral("N"), p.lunghezza);
        if (numero(Fuzioni::Trim(extra.mid(p.da, p.lunghezza))) != numero(nuovo))
            InserisciNuovoValoreInStringaOut(t, QLatin1String(p.campo), nuovo, record);
    }
    return true;
}

} // namespace esportazione
