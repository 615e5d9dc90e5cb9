#pragma once
// One client's work orders of a period, chosen by their planned reading date and billing state: the
// yield of each (its reader, route, readings done and the count of each note code of the client's
// catalogue), and the summary of each (buildings, metering points by supply and accessibility,
// readings done, absent and still missing, completion).

#include "readers/reports/Report_Letturisti.h"
#include "readers/reports/Report_Tabella.h"

namespace letturisti {

// The work orders of the client, the client and branch of the first one and the client's name.
struct LavorazioniEnte {
    QList<qint64> id;
    qint64 ente = 0, sede = 0;
    QString nomeEnte;
};
inline constexpr int MassimoLavorazioni = 5000;

// The client's work orders whose planned reading date lies in the period (every one when no period
// is `presente`), invoiced only, not invoiced only or all by the first character of the billing-state
// answer ("1", "2", anything else); the refusal when there is none or `MassimoLavorazioni` or more.
esiti::Esito SelezionaLavorazioniEnte(qint64 ente, const QString &statoFatturazione, const PeriodoReport &p,
                                      bool presente, LavorazioniEnte &out);

// "U7U - Resa operatore".
EsitoReport ResaOperatore(const LavorazioniEnte &lav);
// "U7U - Riepilogo Lavorazioni".
EsitoReport RiepilogoLavorazioni(const LavorazioniEnte &lav);

} // namespace letturisti
