#pragma once
// The map of a reading: its points (the reading's own position and, for one installation, the
// client's coordinates of the meter) and the address of the map server's page that draws them.

#include <QList>
#include <QString>

namespace edita {

struct PuntoGps {
    QString nome, indirizzo;
    double latitudine = 0, longitudine = 0;
    QString tipo;
};

// The marker's address from the grid's street, numbers, locality and town.
QString TestoIndirizzoMappa(const QString &via, const QString &civico, const QString &civicoNuovo,
                            const QString &localita, const QString &comune);
// A coordinate as the map pages read it: a point as decimal mark, no grouping.
QString convertiDBlTOStrPunto(double valore);
// The points: the reading's own, then, at DORVASCO with the last row "Gps Norb" holding two numbers
// (first and last ten characters), the client's. A coordinate that is not a number stays 0.
QList<PuntoGps> PuntiMappa(const QString &azienda, const QString &latitudine, const QString &longitudine,
                           const QString &indirizzo, const QString &etichetta21, const QString &valore21);
// The map server's two pages: the current one of the map frame, the older one of "Gps Web".
enum class PaginaMappa { Corrente, Precedente };

// The request's parameters: the number of points, then their lists; a point after the first only
// when its latitude is above 0; the client's key last, when there is one (current page only). Texts
// form-encoded from their Windows-1252 bytes.
QString CorpoMappa(const QList<PuntoGps> &punti, const QString &cliente = {});
// The map page for the system browser (the map server's base address is a setting): with the key,
// the page and the points; without a key, the page alone.
QString IndirizzoMappa(const QString &base, const QString &chiave, const QList<PuntoGps> &punti,
                       PaginaMappa pagina = PaginaMappa::Precedente);
// The current page at the map frame's size, as the frame asks for it. A body longer than the
// longest one sent in the address (2,030 characters; longer ones went by POST) gives the page of
// IndirizzoMappa instead, which a browser can always open.
QString IndirizzoRiquadroMappa(const QString &base, const QString &chiave, const QList<PuntoGps> &punti);
// The same request for the log, without the key (`chiave` only tells whether the body carries one).
QString RigaLogMappa(const QString &base, const QList<PuntoGps> &punti, PaginaMappa pagina = PaginaMappa::Precedente,
                     const QString &chiave = {});

} // namespace edita
