#pragma once
// Geographic coordinates in degrees and minutes, as some clients write them: the degrees (three
// digits for a longitude, two for a latitude), a blank, the minutes "00.0000", a double quote and
// the hemisphere letter ("N"/"S", "E"/"O").

#include <QString>

namespace Fuzioni {

// A coordinate in decimal degrees in that form ("45 30.0000\"N"); empty for a value that is not a
// finite number.
QString FormattaCoordinataGradiMinuti(double valore, bool longitudine);

} // namespace Fuzioni

namespace Funzioni_Enti {

// The inverse: the coordinate in decimal degrees (rounded to six decimals); 0 when the text cannot
// be read.
double ConvertiCoordinataInDecimale(const QString &testo, bool longitudine);
// A number with a decimal point whatever the regional settings ("45.25").
QString NumeroConPunto(double valore);

} // namespace Funzioni_Enti
