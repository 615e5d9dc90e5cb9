#pragma once
// The zone/book window's change of zone, book and page of an ordered street: the street's rows of the
// zone, book and page found first take the new ones and leave the order, in the scratch table; the
// save then writes them into the readings.

#include "shared/windows/Esito.h"

#include <QString>

namespace ordinamento {

struct ZonaLibroPagina {
    qint64 zona = 0, libro = 0, pagina = 0;
};

// The zone, book and page of the street's first scratch row at that index (lowest id). False with an
// empty `errore` when the street has no row there, with the error text when the read fails.
bool LeggiZonaLibroPagina(const QString &via, qint64 indice, ZonaLibroPagina &attuale, QString &errore);

// A typed zone, book or page: a whole number that fits the integer column; blanks around are allowed.
bool LeggiValoreZona(const QString &testo, qint64 &valore);

// The confirmation's text.
QString DomandaCambio(const QString &via, const ZonaLibroPagina &attuale, const ZonaLibroPagina &nuovo);

// Gives the rows at `indice` that carry `attuale` the new zone, book and page and street and
// house-number order 0; `cambiate` counts them.
esiti::Esito CambiaZonaLibroPagina(const QString &via, qint64 indice, const ZonaLibroPagina &attuale,
                                   const ZonaLibroPagina &nuovo, qint64 &cambiate);

} // namespace ordinamento
