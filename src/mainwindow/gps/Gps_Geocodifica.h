#pragma once
// A postal address turned into a latitude and longitude by the geocoding page of the installation's
// photo site: the request, and the reading of the page's short answer.

#include <QByteArray>
#include <QString>

namespace gps {

struct Indirizzo {
    QString via, civico, cap, comune, siglaProvincia, localita, provincia;
};
// The page's query: azione, indirizzo, then localita and provincia when they have a value. Every
// value is percent-encoded (UTF-8); the "+" between the address parts stays a separator.
QString QueryGeocodifica(const Indirizzo &a);

struct Geoposizione {
    bool ok = false;
    bool rifiutata = false; // the page gave a position that is no place on the earth
    double latitudine = 0, longitudine = 0;
    QString indirizzoTrovato, esito;
};
// The answer: "ESITO=ERRORE ..." or parts separated by "&" (outcome, "lat=...", "long=...",
// "indirizzo_trovato=..."). At most 1024 bytes are read. A latitude outside -90..90 or a longitude
// outside -180..180 (a number too long for a double among them) is refused: not ok, `rifiutata`,
// coordinates 0 and the outcome saying what came.
Geoposizione LeggiRispostaGeo(const QByteArray &risposta);

// Asks the page (base address: setting PARAMETRI/server_geocodifica).
Geoposizione Geocodifica(const QString &base, const Indirizzo &a);

// NUL characters removed.
QString StripNulls(QString testo);

} // namespace gps
