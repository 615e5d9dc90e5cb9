#pragma once
// Positions in decimal degrees: the distance between two GPS points, the reading of a coordinate
// text written with either decimal mark, and the check that a coordinate is a place on the earth.

#include <QString>
#include <optional>

namespace Fuzioni {

// The distance in metres between two points on a sphere of radius 6,360,000 m; 0 when the
// formula meets a zero denominator.
double distanzaMetriDuePuntiGPS(double lat1, double lon1, double lat2, double lon2);
// A number written with "," or "." as decimal mark ("45,07", "7.68"); the number at the start of
// any other text, 0 for an empty one or one beyond the range of a double.
double ValDecimale(const QString &testo);
// The same, but nothing (instead of 0) for a number beyond the range of a double.
std::optional<double> ValDecimaleFinito(const QString &testo);

enum class Asse { Latitudine, Longitudine };
// A finite value within -90..90 (latitude) or -180..180 (longitude).
bool CoordinataInRegola(double valore, Asse asse);
// A coordinate text in decimal degrees, "." or "," as decimal mark, as a number; nothing when the
// text is not a number or the number is no latitude (longitude).
std::optional<double> LeggiCoordinata(const QString &testo, Asse asse);
// "latitudine" or "longitudine", for the messages.
QString NomeAsse(Asse asse);

} // namespace Fuzioni
