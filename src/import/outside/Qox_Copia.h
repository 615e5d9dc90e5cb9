#pragma once
// A reading for a QOX request that has none in the work order: in create mode a reading of the same
// contract (else of the same plant) copied without its synchronised columns and filled from the row,
// copy and fill together or neither; in restore mode an older closed reading copied whole.

#include "import/outside/Qox_Corsa.h"

namespace qox {

struct EsitoCopia {
    bool ok = true;
    qint64 nuovoId = 0;     // the copy's id, when one was made and kept
    Eseguita aggiornamento; // restore mode with an update: the update as it ran (not logged here)
};
// The row's update of the reading of that id.
using AggiornaCopia = std::function<Eseguita(qint64 id)>;
// Create mode: the copy and its filling, one transaction; no id back for the copy undoes it too.
// Restore mode with `aggiorna`: the copy and the update of the copy are one transaction, undone when
// the update fails or changes no row (the copy's plant is not the sheet's); without a copy to make
// (a newer closed reading is there, or the copy failed) the update runs on the old reading itself.
EsitoCopia Query_travaso_Insert_QOX(Corsa &c, const RigaQox &r, bool ripristino, qint64 idLettura,
                                    const AggiornaCopia &aggiorna = {});

} // namespace qox
