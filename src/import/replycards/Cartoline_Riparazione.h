#pragma once
// Restores the imported-file rows (caricofile) that readings point to but that are missing, named
// and dated from their work order in the card manner.

#include "import/replycards/Cartoline_Settimane.h"

#include <functional>

namespace cartoline {

struct EsitoRiparazione {
    bool ok = true; // false when the search itself failed
    int ripristinati = 0;
    int falliti = 0; // inserts that failed, or pairs without a work order
    int saltati = 0; // pairs whose readings give no municipality code
};

// The restored file's name: "CAR_" + municipality code + "000_" + the last seven characters of the
// work order's name, spaces removed, + ".INP".
QString NomeFileRipristinato(const QString &codiceComune, const QString &nomeLavorazione);

// The whole repair over the branch's readings (those with no file id are left out). `avanzamento`
// gets the row reached and the row count.
EsitoRiparazione RiparaCaricoFile(const EnteAppalto &enti, const std::function<void(int, int)> &avanzamento = {});

} // namespace cartoline
