#pragma once
// The detail columns of a work order's readings (`letture_dettaglio` col1 to col10): pieces of the
// client's raw record, or values of the customer's earlier visits, chosen by client and
// installation; and one installation's tap and delivery points. Every block is a few set-based
// statements over the work order's readings.

#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QString>
#include <functional>

namespace importazione {

// False when a statement failed (logged): the ones after it still ran.
[[nodiscard]] bool scrivi_letture_dettaglio(qint32 progressivo, qint64 lavorazione_id, qint16 appalto_id,
                                            Fuzioni::Avanzamento *barra = nullptr,
                                            const std::function<void(const QString &)> &informazione = {});

} // namespace importazione
