#pragma once
// Latitude and longitude in WGS 84 degrees (EPSG:4326) as UTM zone 32 north metres (EPSG:32632),
// by the Krüger series (millimetre accuracy across the zone and well beyond it).

#include <QString>
#include <QStringList>

namespace esportazione {

struct PuntoUtm {
    double est = 0, nord = 0;
};
PuntoUtm Utm32Nord(double latitudine, double longitudine);

// A ";" coordinate report with latitude and longitude in columns 1 and 2 ("." or "," decimals):
// the caption line, then each line with its position as northing and easting in metres with two
// decimals. A line whose latitude or longitude is not a number of the zone's reach cannot be
// converted: it is left out, listed apart as it was, so that no report holds degrees and metres.
struct RigheCoordinate {
    QStringList convertite, nonConvertite;
};
RigheCoordinate ConvertiRigheCoordinate(const QStringList &righe);

} // namespace esportazione
