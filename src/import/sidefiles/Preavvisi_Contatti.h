#pragma once
// The customers' notice contacts of a work order from the client's spreadsheet: per customer code the
// notice mode in words and the phone number or e-mail address, cleaned as the client writes them and
// stored in the readings, where the notice steps find them.

#include "import/sidefiles/Aggiornamento.h"

namespace file_ente {

// What a row of the sheet says: mode 1 SMS, 2 e-mail, 3 call; mode 0 or an empty contact says nothing.
struct Preavviso {
    int modo = 0;
    QString contatto;
    bool operator==(const Preavviso &) const = default;
};
// The mode words and the contact cell as the client wrote them.
Preavviso PreavvisoDaCelle(const QString &parole, const QString &contatto);

// The work order's client must be `ente` (upper case); else "Ente non abilitato".
esiti::Esito EnteDelPreavviso(const Lavorazione &lav, const QString &ente);

// Writes `modalita_preavviso` and `contatto_preavviso` of the readings of each customer code of the
// sheet (its first row included: a heading falls out at the code test), all rows or none.
EsitoFile ContattiPreavviso(const Lavorazione &lav, const QString &ente, const QString &file,
                            Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace file_ente
