#pragma once
// The imported files of a work order as the export window lists them.

#include "export/run/Esportazione.h"

#include <vector>

namespace esportazione {

// The files of the work order (its number), in id order, with their readings counted by state;
// false after a failed statement (logged).
bool CaricaFileLavorazione(qint64 lavorazione, std::vector<FileDaSpedire> &file);

// One row of the towns grid: a file's town (and locality) with its readings by state.
struct RigaComune {
    qint64 idFile = 0;
    QString comune, localita;
    qint64 nul = 0, ris = 0, ass = 0, car = 0, let = 0, spe = 0, tot = 0;
    // Every reading of the group read or shipped.
    bool completo() const { return let + spe == tot; }
};
// The towns (or towns and localities) of the files; false after a failed statement.
bool CaricaComuni(const QList<qint64> &idFile, bool perLocalita, std::vector<RigaComune> &righe);

} // namespace esportazione
