#pragma once
// The street order's changes in the scratch table (ordered streets sent back, a cut street pasted
// above another, a typed street index, streets fitted into their ordered index) and the save that
// writes the order into the open work order's readings.

#include "addresses/Ordinamento_Aree.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ordinamento {

// The index that parks a cut street while the others make room.
constexpr qint64 IndiceParcheggio = 9999999;

// The ordered streets of these indices go back to the streets not ordered (house-number order kept).
esiti::Esito RiportaASinistra(Finestra f, const QList<qint64> &indici, const Filtro &aree);

// Pastes the street of index `taglia` directly above the street of index `incolla`, moving those in
// between by one place; gives the cut street's new index. One transaction.
esiti::Esito Incolla(Finestra f, qint64 taglia, qint64 incolla, qint64 &nuovo);

// A typed street index: a whole number, or "x" (any case) to give up; anything else asks again.
enum class Risposta { Numero, Annulla, Ripeti };
Risposta LeggiIndice(const QString &testo, qint64 &indice);
esiti::Esito CambiaIndice(Finestra f, qint64 vecchio, qint64 nuovo);

// Gives the unordered rows of each named street the lowest index the street already has among the
// ordered ones and resets that street's house-number order. `avanzamento` follows the names.
esiti::Esito Incastra(Finestra f, const QStringList &vie, const std::function<void(int)> &avanzamento = {});

// Puts a whole unordered street of the opened areas at the end of the order, its house numbers in
// the order of their leading number; `spostate` counts the rows moved.
esiti::Esito AccodaVia(Finestra f, const QString &via, const Filtro &aree, qint64 &spostate);
// Takes the street at index `indice` out of the order.
esiti::Esito TogliVia(Finestra f, const QString &via, qint64 indice, const Filtro &aree);
// "Sposta >>": every street of the left list, top to bottom, to the end of the order. A row that no
// move can take (one without a street name) is passed over, so the run always ends.
esiti::Esito AccodaTutte(Finestra f, const QString &filtroSx, const Filtro &aree);

// Writes every scratch row's order into the reading of the same id of the work order, in one
// transaction; the zone/book window also writes zone, book and page.
esiti::Esito Salva(Finestra f, const QString &idLavorazione);

} // namespace ordinamento
