#pragma once
// Parent and child meters from a client spreadsheet: each row says whether its meter (by PDR) is a main
// meter or a sub-meter and which main meter it belongs to; the readings of the work order are marked
// accordingly.

#include "import/sidefiles/Aggiornamento.h"

#include <functional>

namespace file_ente {

struct EsitoDefalchi : EsitoFile {
    int padri = 0; // rows that qualify as main meter
    int figli = 0; // rows that qualify as sub-meter
};

// `numero`: the work order's number. `passo` reports the main and sub-meter rows counted so far.
EsitoDefalchi Defalchi(const QString &numero, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr,
                       const std::function<void(int padri, int figli)> &passo = {});

} // namespace file_ente
