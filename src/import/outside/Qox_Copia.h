#pragma once
// A reading for a QOX request that has none in the work order: in create mode a reading of the same
// contract (else of the same plant) copied without its synchronised columns and filled from the row,
// copy and fill together or neither; in restore mode an older closed reading copied whole.

#include "import/outside/Qox_Corsa.h"

namespace qox {

struct EsitoCopia {
    bool ok = true;
    qint64 nuovoId = 0; // the copy's id, when one was made
};
EsitoCopia Query_travaso_Insert_QOX(Corsa &c, const RigaQox &r, bool ripristino, qint64 idLettura);

} // namespace qox
