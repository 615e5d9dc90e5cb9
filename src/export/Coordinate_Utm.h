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

// The lines of a ";" coordinate report with latitude and longitude in columns 1 and 2 ("." or ","
// decimals): from the second line on, each position becomes northing and easting in metres with
// two decimals; a line whose two values are not numbers stays as it is.
QStringList ConvertiRigheCoordinate(const QStringList &righe);

} // namespace esportazione
