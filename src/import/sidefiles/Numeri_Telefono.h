#pragma once
// Customers' phone numbers given to the meter readers with the readings of the open work order: from
// the branch's table of phone numbers by PDR into the readings' detail rows, or from a client
// spreadsheet of customer code and number appended to the readings' notes.

#include "import/sidefiles/Aggiornamento.h"

namespace file_ente {

// The client code of the detail rows this tool writes: the detail rows of other tools are kept.
constexpr int EnteDettaglioTelefoni = 1;

struct EsitoTelefoni : EsitoFile {
    int altri = 0; // readings left alone: their detail row belongs to another tool
};

// One detail row per reading whose PDR has numbers, the numbers in col1 to col10 by PDR order.
EsitoTelefoni TelefoniDaTabella(const Lavorazione &lav);
EsitoFile TelefoniInNote(const Lavorazione &lav, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace file_ente
