#pragma once
// Meter serials from client spreadsheets into the open work order: new serials in place of old ones
// (column A the serial now in the readings, column B the new one), and the serials of the meters'
// correctors by PDR (the columns whose headers hold "PDR" and "CORRETTORE").

#include "import/sidefiles/Aggiornamento.h"

namespace file_ente {

EsitoFile CambioMatricole(const Lavorazione &lav, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);
EsitoFile MatricoleCorrettori(const Lavorazione &lav, const QString &file);

} // namespace file_ente
