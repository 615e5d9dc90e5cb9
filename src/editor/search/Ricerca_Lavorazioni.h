#pragma once
// The search of one meter or customer across every work order of the branch: up to 100 readings,
// newest work order first.

#include "shared/windows/Esito.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace ricerca {

inline constexpr int MassimoRisultati = 100;

struct Filtro {
    QString testo;
    bool parolaIntera = false;
};

struct Richiesta {
    QString ente; // client id, empty for every client
    Filtro pdr, codiceUtente, utente, matricola, pdp;
    bool pdpAttiva = false;          // some contract keeps pdp codes
    bool padre = false;              // the pdr field searches the parent meter (one installation)
    bool matricolaInvertita = false; // the readings table has the reversed serial
    bool pdpInvertito = false;       // and the reversed pdp
};

// The grid's headers, in column order (column 0, the id, is hidden).
const QStringList &Intestazioni();
// True when at least one filter text is typed (the pdp one only while pdp codes are kept).
bool HaFiltri(const Richiesta &r);
// The readings that match, one line of the grid's columns each. A refusal says why.
esiti::Esito Cerca(const Richiesta &r, QVector<QStringList> &righe);

} // namespace ricerca
