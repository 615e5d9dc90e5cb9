#pragma once
// The control rows of the clients that must never receive a reading twice: one row per reading
// written into their file, in a table that refuses a second row for the same reading.

#include "export/run/Selezione_Letture.h"

#include <QString>

namespace esportazione {

// The reading found already shipped.
struct LetturaRispedita {
    QString pdr, progressivo, sequenza;
};

// Records the readings of `scritte` (the readings written into the file) with the shipment
// number, in one statement. False when one of them was recorded before (`rispedita` names it) or
// the statement failed (`rispedita` left empty); nothing is recorded then.
bool ScriviSpedizioneControllo(const Condizione &scritte, int numeroInvio, LetturaRispedita &rispedita);

// Whether a client's readings are guarded this way.
bool ConControlloRispedizione(const QString &chiave);

} // namespace esportazione
