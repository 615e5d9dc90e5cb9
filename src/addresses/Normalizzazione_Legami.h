#pragma once
// How a client's spelling becomes known: made canonical itself (one or several at once), attached
// to a canonical entry as its child, or detached again.

#include "addresses/Normalizzazione_Voci.h"
#include "shared/windows/Esito.h"

#include <optional>

namespace normalizzazione {

// The look-up of a spelling on its side (the address side also knows what the work order's earlier
// confirmations replaced): its row's id, 0 or -1.
bool Cerca(Lato lato, const QString &idLavorazione, const Voce &v, qint64 &esito, QString &errore);
// The box of a spelling that two normalised rows share.
esiti::Esito Duplicata(Lato lato, const Voce &v);

// The spelling becomes a canonical entry unless a normalised row knows it; `scritta` tells whether
// a row was inserted.
esiti::Esito NormalizzaDiretta(Lato lato, const Voce &v, const QString &idLavorazione, bool &scritta);

// The outcome of a multiple direct normalisation: the box to show first (ok: none), whether the
// closing box follows, and how many spellings were inserted.
struct Multipla {
    esiti::Esito avviso;
    bool chiusura = false;
    int scritte = 0;
};
// The selected spellings, checked all before any is written: an empty one or a duplicate refuses
// the whole selection; those already known are skipped.
Multipla NormalizzaMolte(Lato lato, const QVector<Voce> &scelte, const QString &idLavorazione);

// The child becomes a parked spelling again.
esiti::Esito Stacca(Lato lato, qint64 id);
// The spelling becomes a child of the canonical entry: its parked row is used again, or one is
// inserted.
esiti::Esito InserisciFiglia(Lato lato, const Voce &v, qint64 padre, const QString &testoPadre);
// Every spelling chosen becomes a child of the canonical entry, or none does: the first that fails
// is named by the outcome and `fallita`.
esiti::Esito InserisciFiglie(Lato lato, const QVector<Voce> &voci, qint64 padre, const QString &testoPadre,
                             std::optional<Voce> &fallita);

} // namespace normalizzazione
