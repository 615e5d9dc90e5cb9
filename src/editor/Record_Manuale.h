#pragma once
// One reading added by hand, for a new meter, to the work order open in the main window: the fields
// and defaults of the three installations that use it.

#include "shared/windows/Esito.h"

#include <QString>

namespace manuale {

// What the window collected; `fornitura` is "A", "G", "E" or empty when no supply was chosen.
struct Dati {
    QString azienda;
    QString lavorazioneId, progressivo, appaltoId;
    QString utenza, misura; // the chosen entries of the two lists (one installation)
    QString indirizzo, civico, utente, matricola, latitudine, longitudine, localita, comune, ubicazione;
    QString id, tipo;
    QString fornitura;
};

// The first missing datum, as the window says it (title "Dati Mancanti"); empty when nothing is.
QString DatoMancante(const Dati &d);
// What became of an addition: `salvata` once the reading is stored, also when the check after its
// commit could not be made (then not `ok`, and the message says that the reading is stored).
struct EsitoAggiunta : esiti::Esito {
    bool salvata = false;
};
// Adds the reading in one transaction: its sequence (and, where the installation numbers them, its
// pdr) one above the work order's highest, so that two workstations never take the same one.
EsitoAggiunta Aggiungi(const Dati &d);

} // namespace manuale
