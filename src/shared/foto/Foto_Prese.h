#pragma once
// Photos of a tap point or of one of its delivery points, from the back end's REST interface, and
// the reading of a back-end page's body.

#include "shared/foto/Foto_Indirizzi.h"

#include <QString>

namespace foto {

// The REST address of photo `indice` (from 0) of tap point `presa`, for delivery point
// `puntoConsegna` ("0" for the tap point itself), at the size the caller asks.
QString IndirizzoFotoPresaWeb(const QString &puntoConsegna, const QString &presa, const QString &indice, int larghezza,
                              int altezza);
// What the back end answers for it, with the API token; a server error reads "Nessuna foto".
Contenuto MostraFotoPresaWeb(const QString &puntoConsegna, const QString &presa, const QString &indice, int larghezza,
                             int altezza);
// The body of a back-end page, within the photo time limit; "" when it cannot be read (logged).
QString INTERROGA_WEB(const QString &indirizzo);

} // namespace foto
