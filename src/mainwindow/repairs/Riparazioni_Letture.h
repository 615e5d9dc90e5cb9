#pragma once
// Repair procedures of the readings of chosen work orders: staircase, floor and flat taken from the
// client's raw record, the data-transport table refilled from shipped readings, reading limits made
// absolute, positions given from the readings' addresses, book numbers renumbered. Each work order
// is changed in one transaction, by set-based statements where the rule allows.

#include "mainwindow/gps/Gps_Geocodifica.h"
#include "platform/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace riparazioni {

struct Esito {
    qint64 modificate = 0;
    QString ultima;       // the work order being handled when a step failed
    QStringList fatte;    // the work orders done before it, each committed in a transaction of its own
    QStringList scartate; // the readings or rows refused, each with why
};
using Avanzamento = std::function<void(int, int)>;

// "10-105,138" as the list of work-order numbers (at most 10,000).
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
// Every work order listed in one transaction.
bool LimitiAssoluti(const QStringList &numeri, Esito &e);
bool RinumeraLibri(const QStringList &numeri, Esito &e);
// Read readings of the client without coordinates get the geocoded position (+0.0001, 12 satellites).
// A position that is no place on the earth is refused and listed in `scartate`. False when a
// statement failed: the readings of `modificate` keep their positions, the others are left.
using Geocodificatore = std::function<gps::Geoposizione(const gps::Indirizzo &)>;
platform::Outcome Geolocalizza(const QStringList &numeri, int ente, const Geocodificatore &geo, Esito &e,
                               const Avanzamento &avanzamento = {});

// Decimal degrees of a position written as degrees, minutes and seconds ("45° 4' 12,5\"", the
// seconds optional) or already as a decimal number; nothing when the degrees or minutes are not
// numbers or the result is beyond the range of a double.
std::optional<double> GradiDecimali(const QString &testo);
// The shipped readings of work order `numero` whose pdr is in column 8 of a sheet's rows (from the
// second) are reopened: free, without load, result and note, with the latitude of column 11 and the
// longitude of column 10. Rows without a numeric pdr or with a latitude or longitude that is no
// place on the earth are left out (`saltate`, listed in `scartate`). One transaction.
struct EsitoRiapertura : Esito {
    int saltate = 0;
};
bool RiapriConCoordinate(const QList<QStringList> &righe, const QString &numero, EsitoRiapertura &e);

// The ".jpg" files of a folder: names holding "ACCANTONATA" deleted, other names of exactly 40
// characters shortened to their last 25; a name already taken stays as it is (`saltati`).
struct EsitoFile {
    int rinominati = 0, eliminati = 0, saltati = 0;
};
EsitoFile RinominaSerieDiFile(const QString &cartella);
// The ".jpg" files of `cartella` whose name holds "Rispedire" moved into `nuova` (created) without
// their first 13 characters; a name already taken there stays where it was (`saltati`).
EsitoFile SpostaFotoDaRispedire(const QString &cartella, const QString &nuova);

} // namespace riparazioni
