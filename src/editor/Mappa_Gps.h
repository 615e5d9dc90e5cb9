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
// The request's parameters: the number of points, then their lists; a point after the first only
// when its latitude is above 0. Texts form-encoded from their Windows-1252 bytes.
QString CorpoMappa(const QList<PuntoGps> &punti);
// The map page opened in the system browser (the map server's base address is a setting): with the
// key, the page and the points; without a key, the page alone.
QString IndirizzoMappa(const QString &base, const QString &chiave, const QList<PuntoGps> &punti);
// The same request for the log, without the key.
QString RigaLogMappa(const QString &base, const QList<PuntoGps> &punti);

} // namespace edita
