#pragma once
// The visiting order of one route from a client's ";" file of meter serials: the readings of the
// open work order whose serial stands in the file take the route's number and running order numbers
// in file order, continuing after the highest order already in the work order.

#include "import/sidefiles/Aggiornamento.h"
#include "import/sidefiles/File_Ente.h"

#include <optional>

namespace file_ente {

// Row 0's column G, upper-cased, must be "MATRICOLA CONTATORE".
esiti::Esito IntestazioneOrdineUtenti(const Griglia &g);
// The route number typed: digits only, within the column's range.
std::optional<qint64> NumeroPercorso(const QString &risposta);

// `azzera`: first set order and route to 0 on every reading of the work order (by its id).
EsitoFile OrdineUtentiDaCsv(const Lavorazione &lav, const Griglia &g, qint64 percorso, bool azzera, const QString &file,
                            Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace file_ente
