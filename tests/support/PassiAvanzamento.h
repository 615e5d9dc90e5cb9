#pragma once
// Records the progress that a loop of the logic reports ("corrente/totale" per call).

#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QStringList>

namespace zt {

struct PassiAvanzamento : Fuzioni::Avanzamento {
    QStringList visti;
    void Aggiorna(int corrente, int totale) override { visti << QString("%1/%2").arg(corrente).arg(totale); }
};

} // namespace zt
