#pragma once
// The row step of the QOX state synchronisation: the reading of the file's work order that stands
// for a request row is found through a fixed cascade of lookups and brought up to date, a reading
// that an older request left open is copied to the history, or a reading is made for the request.

#include "import/outside/Qox_Corsa.h"

namespace qox {

void ElaboraRiga(Corsa &c, const RigaQox &r);

// The reading update's assignments in order, with their values; `conId` also sets the request id,
// `tagli` cuts the note, reading and profile to their columns.
struct Assegnazioni {
    QString set;
    QVariantList valori;
};
Assegnazioni AggiornamentoLettura(const RigaQox &r, bool conId, bool tagli);

} // namespace qox
