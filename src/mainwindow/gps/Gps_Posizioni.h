#pragma once
// The GPS positions of the readings chosen in the readings grid: the points of the map with the zoom
// that fits them, the address of the map page, and the list of distances between consecutive
// readings in the order they were read.

#include "shared/text/Fuzioni_Gps.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace gps {

// One marker of the map page.
struct PuntoGPS {
    QString nomePunto = QStringLiteral("Pos. buona");
    QString indirizzoPunto;
    QString testoPunto;
    double latPunto = 0;
    double longPunto = 0;
    QString tipoPunto = QStringLiteral("buona");
};

// A stored coordinate text written with "." or "," as decimal mark; false (and 0) when it is not
// a number or no latitude (longitude).
bool LeggiCoordinata(const QVariant &testo, Fuzioni::Asse asse, double &valore);
// How a reading whose position is refused is listed.
QString PosizioneScartata(const QString &id, const QString &latitudine, const QString &longitudine);

// The reading's address as the map shows it: street without "/", the house number, the place.
QString IndirizzoComposto(const QVariant &indirizzo, const QVariant &civico, const QVariant &civicoNuovo,
                          const QVariant &localita, const QVariant &comune);

// The points of the readings `ids` of work order `lavorazioneId` whose coordinates are a place on
// the earth; `lette` counts the readings with coordinate texts, refused ones included, and
// `scartate` lists the refused ones.
bool PuntiMappa(const QString &lavorazioneId, const QStringList &ids, QVector<PuntoGPS> &punti, int &lette,
                QStringList *scartate = nullptr);

// The zoom level at which an extent of `metri` fits the page.
int ZoomPerEstensione(double metri);
// The larger of the north-south and east-west extents of the points, in whole metres, measured
// through the middle of the bounds.
double EstensioneMetri(const QVector<PuntoGPS> &punti);
// The query of the map page (percent-encoded values).
QString QueryMappa(const QVector<PuntoGPS> &punti, int zoom);
// The page address with the key (when there is one) and the query.
QString IndirizzoMappa(const QString &server, const QString &chiave, const QString &query);

// One line of the distances list.
struct RigaKm {
    QString comune, localita, indirizzo, civico, data, ora, latitudine, longitudine;
    qint64 distanza = 0;         // metres from the previous line with a position
    qint64 totale = 0;           // running total
    bool posizioneValida = true; // false: coordinates that are no place on the earth, no distance
};
// The read readings (LET, SPE) among `ids` of the work order with both coordinate texts, in the
// order they were read, with the distance from each to the one before.
bool DistanzeKm(const QString &lavorazioneId, const QStringList &ids, QVector<RigaKm> &righe);
// A whole number with the thousands grouping of the program's locale; 0 gives an empty text.
QString FormatoMigliaia(qint64 valore);

} // namespace gps
