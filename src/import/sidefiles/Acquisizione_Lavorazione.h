#pragma once
// Meters of a spreadsheet (serial, address, raw data, customer) that the branch's last work order does
// not hold yet, added to it as free readings at the end of its sequence. The installation's readings
// all belong to one client site, whose locality, town, province, period and supply are fixed.

#include "import/sidefiles/Aggiornamento.h"

namespace file_ente {

struct EsitoAcquisizione : EsitoFile {
    QString numero; // the work order the readings went into
    QString id;
    int trovate = 0;
    int doppioni = 0;
};

EsitoAcquisizione AcquisizioneLavorazione(const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace file_ente
