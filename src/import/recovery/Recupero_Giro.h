#pragma once
// The route order and position of one client's customers from its ";" file: field 2 the place in the
// route, field 3 the customer code, fields 14 and 15 latitude and longitude; the first line is a
// header. Every reading of the client's with that code changes, in any work order and state; the
// readings of other clients never do.

#include "import/recovery/Recupero.h"

namespace Fuzioni {
class Avanzamento;
}

namespace recupero::giro {

// A line with fewer than 16 fields refuses the file; one whose code or place is not a number is
// passed over. Everything is written in one transaction.
EsitoChiave Recupera(const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace recupero::giro
