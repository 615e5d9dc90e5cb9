#pragma once
// The export's PDF job sheets: the sheet of a kind for the reading being shipped, printed into the
// shipment's sheet folder (or, for one client, into the contract's export folder).

#include "export/rules/Regole_Comuni.h"
#include "export/sheets/Schede_Cornice.h"

namespace esportazione::schede {

// Makes the sheet `s.tipo` of the reading. True when its PDF was written, or when the reading is
// not one the sheet covers; false when the kind is unknown or the sheet failed (the reason is
// logged). Warnings for the export's summary (a missing form, a photo not downloaded) go to `avvisi`.
bool Stampa(const regole::SchedaLavoro &s, const RecordLettura &l, const ScrittorePdf &pdf, const Rete &rete,
            QStringList &avvisi);

// The kinds of sheet there are.
QStringList Tipi();

} // namespace esportazione::schede
