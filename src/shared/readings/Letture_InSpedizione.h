#pragma once
// A reading an export run takes from state LET is claimed in `letture_in_spedizione` rather than
// rewritten to SEL: while the run writes its file every reader shows it SEL. Readers of the state
// take it from here; the claim's rows are written and removed by the export run, and a writer that
// changes a claimed reading's values lets it go (Rilascia) so that the run's marking stops.

#include <QString>

namespace letture_spedizione {

inline const QString Tabella = QStringLiteral("letture_in_spedizione");

// The state as readers see it, for the readings of `alias` ("l." or "" for `letture` itself).
QString StatoVisto(const QString &alias = {});
// The condition of the readings that readers show SEL, for `alias` as StatoVisto: its first part
// lets the server read them through an index of the state.
QString InSpedizione(const QString &alias = {});
// Readings of the work order `progressivo` (of any, when it is -1) claimed by a run now: only then a
// reader needs StatoVisto instead of the plain column (which its indexes serve).
bool InCorso(qint64 progressivo = -1);
// "stato" (with its alias) or StatoVisto, as InCorso says.
QString ColonnaStato(qint64 progressivo, const QString &alias = {});
// The reading `id` is claimed by a run.
bool Presa(qint64 id);
// Inside the writer's transaction, after it changed the values of the reading `id`: the run that
// claimed it no longer finds it as it wrote it, and stops rather than mark it shipped. False when
// the claim could not be removed (logged with `contesto`).
bool Rilascia(qint64 id, const QString &contesto);

} // namespace letture_spedizione
