#pragma once
// Positions in decimal degrees: the distance between two GPS points and the reading of a coordinate
// text written with either decimal mark.

#include <QString>

namespace Fuzioni {

// The distance in metres between two points on a sphere of radius 6,360,000 m; 0 when the
// formula meets a zero denominator.
double distanzaMetriDuePuntiGPS(double lat1, double lon1, double lat2, double lon2);
// A number written with "," or "." as decimal mark ("45,07", "7.68"); the number at the start of
// any other text, 0 for an empty one.
double ValDecimale(const QString &testo);

} // namespace Fuzioni
