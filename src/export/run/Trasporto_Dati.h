#pragma once
// The shipped readings' data carried over to later work orders of the same client: the rows of
// the shipment pass through `spedizione_letture` and replace their supply points' rows in
// `trasporto_dati`, all in one transaction.

#include "export/run/Selezione_Letture.h"

namespace esportazione {

// `lavorazione`: the work order's number; `appaltoId`: its contract (supply points matched by `pdp`
// when the contract manages them). False, with the failure logged, when any step fails: nothing is
// then changed.
bool SalvaTrasportoDati(const Condizione &condizione, qint64 lavorazione, int appaltoId, const QString &azienda);

} // namespace esportazione
