#pragma once
// The keys that tie a reading to its meter (pdr, pdp, matricola, codice_utente, a record key). A
// client file that has no such column leaves 0 or an empty text in every row: such a value names no
// meter, and a join or a look-up on it would hand one customer's data to all the others.

#include <QString>

namespace Fuzioni {

// The SQL condition that `espressione` holds a key: not NULL, not empty or blank, not only zeros.
QString ChiaveValida(const QString &espressione);
// The same for a value already read: true when it names no meter.
bool ChiaveAssente(const QString &valore);

} // namespace Fuzioni
