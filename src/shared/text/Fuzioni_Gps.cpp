#include "shared/text/Fuzioni_Gps.h"

#include "shared/text/Fuzioni_Numeri.h"

#include <cmath>

namespace Fuzioni {

double distanzaMetriDuePuntiGPS(double lat1, double lon1, double lat2, double lon2)
{
    const double radianti = 3.14159265358979 / 180;
    const double f1 = lat1 * radianti, f2 = lat2 * radianti;
    const double dl = std::fabs(lon1 - lon2) * radianti;
    const double a = std::cos(f2) * std::sin(dl);
    const double b = std::cos(f1) * std::sin(f2) - std::sin(f1) * std::cos(f2) * std::cos(dl);
    const double denominatore = std::sin(f1) * std::sin(f2) + std::cos(f1) * std::cos(f2) * std::cos(dl);
    if (denominatore == 0)
        return 0;
    const double d = 6360000.0 * std::atan(std::sqrt(a * a + b * b) / denominatore);
    return std::isfinite(d) ? d : 0;
}

double ValDecimale(const QString &testo)
{
    return ValDecimaleFinito(testo).value_or(0);
}

std::optional<double> ValDecimaleFinito(const QString &testo)
{
    QString t = testo.trimmed();
    t.replace(',', '.');
    if (!IsNumeric(t))
        return ValoreInizialeFinito(t);
    bool ok = false;
    const double v = ValoreNumerico(t, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

bool CoordinataInRegola(double valore, Asse asse)
{
    const double limite = asse == Asse::Latitudine ? 90 : 180;
    return std::isfinite(valore) && valore >= -limite && valore <= limite;
}

std::optional<double> LeggiCoordinata(const QString &testo, Asse asse)
{
    bool ok = false;
    const double v = ValoreNumerico(QString(testo).replace(',', '.'), &ok);
    if (!ok || !CoordinataInRegola(v, asse))
        return std::nullopt;
    return v;
}

QString NomeAsse(Asse asse)
{
    return asse == Asse::Latitudine ? QStringLiteral("latitudine") : QStringLiteral("longitudine");
}

} // namespace Fuzioni
