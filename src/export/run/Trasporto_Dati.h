#pragma once
// The shipped readings' data carried over to later work orders of the same client: what
// `trasporto_dati` keeps of the shipped rows (shared/readings/Trasporto_Dati_Colonne.h) replaces their supply
// points' rows there, all in one transaction; the rows pass through `spedizione_letture` where an
// installation edits them first.

#include "export/run/Selezione_Letture.h"

namespace esportazione {

// `lavorazione`: the work order's number; `appaltoId`: its contract (supply points matched by `pdp`
// when the contract manages them). False, with the failure logged, when any step fails: nothing is
// then changed. `copiate`, when given, receives how many readings the copy took from `letture` (0
// where the installation keeps no carried-over data).
bool SalvaTrasportoDati(const Condizione &condizione, qint64 lavorazione, int appaltoId, const QString &azienda,
                        qint64 *copiate = nullptr);

} // namespace esportazione
