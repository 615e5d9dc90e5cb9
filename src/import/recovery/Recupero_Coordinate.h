#pragma once
// Meter positions from clients' workbooks: for free readings without a position by customer code,
// with a bracketed note by PDR (one client, one or two workbooks), or in any state by customer code
// from a sheet without header. Positions are written with a decimal comma, except the last family,
// which stores the cell as it stands.

#include "import/recovery/Recupero.h"

namespace Fuzioni {
class Avanzamento;
}

namespace recupero::coordinate {

// The rows a workbook of the old format holds, its header included.
inline constexpr int RigheFoglio = 65536;

// "." becomes ",".
QString ConVirgola(const QString &coordinata);
// Numeric and above 0 when read as a plain number ("." the decimal point, a "," ending it).
bool CoordinataValida(const QString &testo);

// Headers UTENZA (A), LATITUDE (L), LONGITUDE (M).
EsitoChiave Libere(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);
// Headers PDR (C), DES_NOTA_LTR (G), COD_LATITUD_VIARIO (H), COD_LONGITUD_VIARIO (I); `pieno` tells a
// sheet that fills the old format, after which a second workbook may follow.
EsitoChiave ConNote(const QString &lavorazione, const QString &file, bool &pieno,
                    Fuzioni::Avanzamento *avanzamento = nullptr);
// Customer code (A), latitude (D), longitude (E); every row that cannot be used is said first.
EsitoChiave Sempre(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace recupero::coordinate
