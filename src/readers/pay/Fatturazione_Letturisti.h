#pragma once
// The billing reports of the readers over the category counts: the vertical one (a block of rows
// per terminal, categories down the grid) and the horizontal one (a line per terminal, categories
// across, a totals line and the change lines).

#include "readers/pay/Conteggi_Letturisti.h"
#include "readers/reports/Report_Tabella.h"

namespace letturisti {

// The label of a count column ("Mens Acc Lette ACQUA", "SEM TOTALI NON LETTE GAS").
QString EtichettaConteggio(const QString &colonna);

struct OpzioniFatturazione {
    bool perLocalita = false;
    bool ignoraAccessibilita = false; // vertical only
    // The second forms, which no control starts, end without the change counts.
    bool senzaCambi = false;
};

TabellaReport FatturazioneVerticale(const QList<RigaConteggio> &righe, const OpzioniFatturazione &o);
TabellaReport FatturazioneOrizzontale(const QList<RigaConteggio> &righe, const OpzioniFatturazione &o);

} // namespace letturisti
