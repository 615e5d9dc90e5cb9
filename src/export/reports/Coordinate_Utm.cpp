/*
 * Projects latitude and longitude to UTM zone 32 north and applies this to the lines of a ";"
 * report. ConvertiRigheCoordinate checks each position before it calls Utm32Nord, which itself
 * tests nothing and expects finite degrees.
 */
#include "export/reports/Coordinate_Utm.h"

#include "shared/text/Fuzioni_Numeri.h"

#include <cmath>
#include <numbers>

namespace esportazione {

PuntoUtm Utm32Nord(double latitudine, double longitudine)
{
    // The WGS 84 ellipsoid (radius and flattening), the UTM scale on the central meridian, and
    // that meridian for zone 32, 9 degrees east.
    constexpr double a = 6378137.0, f = 1 / 298.257223563, k0 = 0.9996, meridiano = 9.0;
    constexpr double n = f / (2 - f);
    const double A = a / (1 + n) * (1 + n * n / 4 + std::pow(n, 4) / 64);
    const double alfa[] = {n / 2 - 2 * n * n / 3 + 5 * std::pow(n, 3) / 16 + 41 * std::pow(n, 4) / 180,
                           13 * n * n / 48 - 3 * std::pow(n, 3) / 5 + 557 * std::pow(n, 4) / 1440,
                           61 * std::pow(n, 3) / 240 - 103 * std::pow(n, 4) / 140, 49561 * std::pow(n, 4) / 161280};
    const double gradi = std::numbers::pi / 180;
    const double phi = latitudine * gradi, dl = (longitudine - meridiano) * gradi;
    const double c = 2 * std::sqrt(n) / (1 + n);
    // The tangent of the conformal latitude, from which xi and eta give the position on a sphere;
    // the loop then adds the four ellipsoid corrections.
    const double t = std::sinh(std::atanh(std::sin(phi)) - c * std::atanh(c * std::sin(phi)));
    const double xi = std::atan2(t, std::cos(dl)), eta = std::atanh(std::sin(dl) / std::sqrt(1 + t * t));
    double e = eta, nn = xi;
    for (int j = 1; j <= 4; ++j) {
        e += alfa[j - 1] * std::cos(2 * j * xi) * std::sinh(2 * j * eta);
        nn += alfa[j - 1] * std::sin(2 * j * xi) * std::cosh(2 * j * eta);
    }
    // The false easting keeps values west of the meridian positive: latitude 0, longitude 9 gives
    // easting 500000 and northing 0.
    return {500000 + k0 * A * e, k0 * A * nn};
}

RigheCoordinate ConvertiRigheCoordinate(const QStringList &righe)
{
    RigheCoordinate out;
    out.convertite.reserve(righe.size());
    for (qsizetype i = 0; i < righe.size(); ++i) {
        // The caption and empty lines pass unchanged.
        if (i == 0 || righe[i].isEmpty()) {
            out.convertite << righe[i];
            continue;
        }
        QStringList campi = righe[i].split(QLatin1Char(';'));
        bool okLat = false, okLon = false;
        // With fewer than three fields the flags stay false, so the line is refused below and the
        // 0 is never used as a position.
        const double lat = campi.size() > 2 ? Fuzioni::ValoreNumerico(campi[1], &okLat) : 0;
        const double lon = campi.size() > 2 ? Fuzioni::ValoreNumerico(campi[2], &okLon) : 0;
        // The series holds to the zone's latitudes; an infinite value is no position at all.
        if (!okLat || !okLon || !std::isfinite(lat) || !std::isfinite(lon) || std::abs(lat) > 84 ||
            std::abs(lon) > 180) {
            out.nonConvertite << righe[i];
            continue;
        }
        const PuntoUtm p = Utm32Nord(lat, lon);
        // Northing takes the place of latitude and easting that of longitude; the other fields
        // keep their text.
        campi[1] = QString::number(p.nord, 'f', 2);
        campi[2] = QString::number(p.est, 'f', 2);
        out.convertite << campi.join(QLatin1Char(';'));
    }
    return out;
}

} // namespace esportazione
