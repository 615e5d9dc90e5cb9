#pragma once
// The yield reports of the readers: readings per reader, work order and day; days worked per month;
// days and hours worked; readings and reply cards per day and hour; meter replacements per month.

#include "readers/reports/Report_Letturisti.h"
#include "readers/reports/Report_Tabella.h"

namespace letturisti {

// "Rendimento giornaliero per lavorazione": one column per day of the period; `dettaglio` adds the
// notes found among each day's readings.
EsitoReport RendimentoGiornalieroPerLavorazione(const CondizioneSql &letturisti, const PeriodoReport &p,
                                                bool dettaglio);
inline const QString DomandaDettaglioSegnalazioni = QStringLiteral("Mostrare anche il dettaglio delle segnalazioni?");

// "Riepilogo q.tà giorni per mese": days worked per reader in each month of the period's year.
EsitoReport RiepilogoGiorniPerMese(const CondizioneSql &letturisti, const PeriodoReport &p);
// "Riepilogo q.tà giorni e ore lavorate": days and whole hours worked per reader.
EsitoReport RiepilogoGiorniEOreLavorate(const CondizioneSql &letturisti, const PeriodoReport &p);

// "Rendimenti gg per ora" (condition on `terminale`, no alias): one row per reader, day and hour; the
// first and last time of each reader's day only on its first and last hour. With `archivio` the
// archived work orders' readings come first.
EsitoReport RendimentiGiornalieriPerOra(const CondizioneSql &letturisti, const PeriodoReport &p, bool archivio);
// The same over the current readings alone.
EsitoReport RendimentiOrariLetturisti(const CondizioneSql &letturisti, const PeriodoReport &p);
inline const QString TitoloRendimentiOra = QStringLiteral("Rendimenti giornalieri divisi per ora");

// "Sostituzione contatori" (condition on `terminale`, empty for every reader): replacements per
// reader, month and accessibility in the year of the period.
EsitoReport SostituzioneContatori(const CondizioneSql &letturisti, const PeriodoReport &anno);
inline const QString TitoloSostituzioni = QStringLiteral("Rendimenti Sostituzioni");

} // namespace letturisti
