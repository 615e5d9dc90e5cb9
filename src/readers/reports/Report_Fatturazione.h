#pragma once
// The billing counts of one work order over a period: every reading read or shipped, normal
// readings, self-readings, notes with and without a value, reply cards, meter changes and notices
// given by a sign, with the total the client is billed on. The work order must hold a single
// imported file, whose id and client the published report carries.

#include "readers/reports/Report_Letturisti.h"
#include "readers/reports/Report_Tabella.h"

namespace letturisti {

inline const QString TitoloFatturazione = QStringLiteral("Report fatturazione per periodo per lavorazione");
inline const QString TestoPeriodoFatturazione = QStringLiteral("Prego selezionare un giorno o un mese ");

// What the publication of the report needs: the work order and its imported file's id and client.
struct LavorazioneFatturata {
    qint64 progressivo = 0;
    QString nome;
    QString idFile;
    QString nomeEnte;
};

// The work order of an entry of the work-order combo ("412   -NAME"): its number and name.
esiti::Esito LavorazioneFatturataDaCombo(const QString &voce, LavorazioneFatturata &l);
// The single imported file of the work order, with its client's name; the refusal when it has none
// or more than one.
esiti::Esito FileDellaLavorazione(LavorazioneFatturata &l);
// "Report fatturazione per date e lavorazione" of the work order `l` found above.
EsitoReport FatturazionePerDateLavorazione(const LavorazioneFatturata &l, const PeriodoReport &p);

} // namespace letturisti
