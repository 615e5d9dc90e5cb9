#pragma once
// Repair procedures of the readings of chosen work orders: staircase, floor and flat taken from the
// client's raw record, the data-transport table refilled from shipped readings, reading limits made
// absolute, positions given from the readings' addresses, book numbers renumbered. Each work order
// is changed in one transaction, by set-based statements where the rule allows.

#include "mainwindow/Gps_Geocodifica.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace riparazioni {

struct Esito {
    qint64 modificate = 0;
    QString ultima; // the work order being handled when a step failed
};
using Avanzamento = std::function<void(int, int)>;

// "10-105,138" as the list of work-order numbers.
QStringList Numeri(const QString &elenco);

// Staircase, floor and flat from characters 72 to 93 of `extra` ("SC.A PIA.2 INT.5").
struct ScalaPianoInterno {
    QString scala, piano, interno;
    bool trovato = false;
};
ScalaPianoInterno DaRecord(const QString &extra);
bool RecuperaScalaPianoInterno(const QString &numero, Esito &e, const Avanzamento &avanzamento = {});

bool RigeneraTrasportoDati(const QStringList &numeri, Esito &e);
// Limits plus the client's previous reading, swapped when the maximum comes out below the minimum.
bool LimitiAssoluti(const QStringList &numeri, Esito &e);
bool RinumeraLibri(const QStringList &numeri, Esito &e);
// Read readings of the client without coordinates get the geocoded position (+0.0001, 12 satellites).
using Geocodificatore = std::function<gps::Geoposizione(const gps::Indirizzo &)>;
bool Geolocalizza(const QStringList &numeri, int ente, const Geocodificatore &geo, Esito &e,
                  const Avanzamento &avanzamento = {});

} // namespace riparazioni
