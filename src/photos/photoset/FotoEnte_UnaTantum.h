#pragma once
// The one-off sets of four pairs: a fixed set of work orders of one client in place of the selected
// shipment, and for two of them the photos renamed into dated folders of their own, not into a
// destination folder made for the run.

#include "photos/photoset/FotoEnte_Selezione.h"

#include <QString>
#include <optional>

namespace foto {

// The fixed count and selection of a one-off pair; nothing for every other pair.
std::optional<Istruzione> ConteggioUnaTantum(const QString &chiave);
std::optional<Istruzione> SelezioneUnaTantum(const QString &chiave);

// The one-off pairs whose reading data skip the second column block.
bool UnaTantum(const QString &chiave);
// The pairs that put each reading's photos into a folder of its reading date.
bool CartellaPerLettura(const QString &chiave);

struct CartelleLettura {
    QString radice;       // the work order's photo tree, with its separator
    QString destinazione; // base, year, month, with its separator
};
// The base folder of the renamed photos of a pair of CartellaPerLettura.
QString BaseRinominate(const QString &chiave);
// The photo tree and the destination of one reading (`data_lettura` as "dd/mm/yyyy"); the
// destination's levels are made. Nothing when the date is not one; throws interruzioni::Guasto when
// a level cannot be made.
std::optional<CartelleLettura> CartelleUnaTantum(const QString &chiave, const QString &progressivo,
                                                 const QString &data_lettura);

} // namespace foto
