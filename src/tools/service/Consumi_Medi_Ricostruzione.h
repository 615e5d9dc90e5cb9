#pragma once
// The console's rebuild of the daily-consumption history `consumi_medi_gg` from past water readings,
// work order by work order: the table is replaced whole, in one transaction, or left as it was.

#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QString>
#include <functional>

namespace servizio {

struct ParametriConsumi {
    QString storico = "zux_4_storico.letture"; // the history's readings
    QString sede = "zux_4_sede.letture";       // the branch's readings
    int primo = 152, ultimo = 335;             // the work orders read
    QString fornitura = "A";
    Fuzioni::Avanzamento *avanzamento = nullptr;
    std::function<void(const QString &)> stato; // "Lav: 152    3/40"
};

// The command's fixed values as this workstation's settings give them, the old ones as defaults.
ParametriConsumi ParametriConsumiImpostati();

// Asks which readings to use and a last confirmation, then rebuilds the table.
bool RicostruisciConsumiMediGg(const ParametriConsumi &p);

} // namespace servizio
