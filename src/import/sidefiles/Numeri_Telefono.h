#pragma once
// Customers' phone numbers given to the meter readers with the readings of the open work order: from
// the branch's table of phone numbers by PDR into the readings' detail rows, or from a client
// spreadsheet of customer code and number appended to the readings' notes.

#include "import/sidefiles/Aggiornamento.h"

namespace file_ente {

// The mark in `codice_ente` of the detail rows this tool writes. Elsewhere the column holds the
// reading's client, so the mark is the column's highest value, which no client id of the program (a
// 16-bit signed number) can be: the detail rows of the import and of other tools are kept.
constexpr int EnteDettaglioTelefoni = 65535;

struct EsitoTelefoni : EsitoFile {
    int altri = 0;   // readings left alone: their detail row belongs to another tool
    int esclusi = 0; // numbers beyond the ten columns of a reading's row, not loaded
};

// One detail row per reading whose PDR has numbers, the numbers in col1 to col10 by PDR order.
EsitoTelefoni TelefoniDaTabella(const Lavorazione &lav);
EsitoFile TelefoniInNote(const Lavorazione &lav, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace file_ente
