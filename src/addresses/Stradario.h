#pragma once
// One client's street directory: the streets with their water, gas and own codes and three texts,
// searched, checked, added, changed and deleted. The import finishing of that client fills the
// readings' addresses from it by the water or gas code.

#include "shared/windows/Esito.h"

#include <QString>
#include <QVector>

namespace stradario {

// The edit boxes, in the table's column order after the id.
struct Campi {
    QString h2o, gas, zux, toponimo, descrizione, completa;
};

struct Riga {
    qint64 id = 0;
    Campi campi;
};

// The rows that match the filled boxes (codes equal, texts contained), or all of them.
bool Cerca(const Campi &filtro, QVector<Riga> &righe, QString &errore);
// The save's checks, in the window's order; `modo` is what the id label shows.
esiti::Esito Controlla(const QString &modo, const Campi &c);
// The questions before an insert, a change and a deletion.
QString DomandaNuovo(const Campi &c);
QString DomandaModifica(const QString &id, const Campi &c);
QString DomandaElimina(const QString &id, const Campi &c);

esiti::Esito Inserisci(const Campi &c);
// Changes only what a filled box gives: an emptied box keeps the stored value.
esiti::Esito Modifica(qint64 id, const Campi &c);
esiti::Esito Elimina(qint64 id);

} // namespace stradario
