#pragma once
// Shipped readings of a work order back to read: the readings in state SPE whose PDR stands in column
// A of a spreadsheet become LET again, a batch of PDRs a statement, all in one transaction.

#include "import/sidefiles/Aggiornamento.h"

namespace file_ente {

struct EsitoSpeLet : EsitoFile {
    int ricevuti = 0; // PDRs in the sheet
    int istruzioni = 0;
};

EsitoSpeLet SpeToLetDaPdr(const Lavorazione &lav, const QString &file);

// PDRs a statement.
constexpr int PdrPerIstruzione = 100;

} // namespace file_ente
