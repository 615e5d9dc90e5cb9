#pragma once
// The canonical entries themselves: one typed by the operator, deleting one, turning one back into a
// client spelling, and putting a client spelling in place of a canonical locality.

#include "addresses/Normalizzazione_Voci.h"
#include "shared/windows/Esito.h"

namespace normalizzazione {

// One value asked when the operator types an entry: its column, the input box, what is done to the
// answer and the refusal of a wrong one (empty when it is right).
struct Domanda {
    QString campo, prompt, titolo;
    QString (*tratta)(const QString &risposta);
    QString (*rifiuto)(const QString &valore);
};
// The values asked for a typed entry, in order.
const QVector<Domanda> &Domande(Lato lato);
void Imposta(Voce &v, const QString &campo, const QString &valore);

// The typed entry becomes canonical unless a normalised row knows it already; `scritta` tells
// whether a row was inserted.
esiti::Esito CreaCanonica(Lato lato, const Voce &v, const QString &idLavorazione, bool &scritta);

// The questions before deleting or resetting an entry with `figlie` children.
QString DomandaCancellazione(Lato lato, qint64 figlie);
QString DomandaAnnullamento(Lato lato, qint64 figlie);
// The entry's row is deleted; its children are parked (they keep their `padre`).
esiti::Esito CancellaCanonica(Lato lato, qint64 id);
// The entry and its children are parked; the rows stay.
esiti::Esito AnnullaCanonica(Lato lato, qint64 id);

// The client spelling becomes the canonical locality in place of entry `vecchia`, which becomes its
// child with its own children, in one transaction.
esiti::Esito Rimpiazza(const Voce &nuova, qint64 vecchia);

} // namespace normalizzazione
