#pragma once
// Meter positions for the readings of the open work order, before they are read: from a client
// spreadsheet of fixed layout (only readings still to read and without a position), from a sheet of
// customer code, latitude and longitude (any state, over any position), or copied from another
// work order of the same client that was read already.

#include "import/sidefiles/Aggiornamento.h"

#include <QString>

namespace file_ente {

// The clients the fixed-layout keys serve (the work order's client, upper-cased).
bool EnteCoordinateFisse(const QString &ente);

// Fixed layout: customer code in A, latitude in F, longitude in G, headers required. `prefisso` is the
// key's part before its first "-", named in the report and the log.
EsitoFile CoordinateFisse(const Lavorazione &lav, const QString &prefisso, const QString &file,
                          Fuzioni::Avanzamento *avanzamento = nullptr);
// No header: customer code in A, latitude in D, longitude in E, written as they stand.
EsitoFile CoordinateBrinzo(const Lavorazione &lav, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);
// The positions (and satellites) that the readers recorded at the same PDR in the read work order
// `sorgente` (a number) of client `enteSorgente`, onto the open work order's readings not yet read.
EsitoFile CoordinateVej(const Lavorazione &lav, const QString &sorgente, int enteSorgente);

} // namespace file_ente
