#pragma once
// The current daily consumption of a supply point (consumi_medi_gg.ProDie_Attuale), the mean of the
// periods that are filled; the import's finishing and the export both keep it current.

#include <QString>

namespace Funzioni_Enti {

// For the supply point `pdr` when it is a number, for every row when it is empty; any other text
// changes nothing (logged). False then, or after a failure (shown).
[[nodiscard]] bool RicalcolaProDieAttuale(const QString &pdr);

} // namespace Funzioni_Enti
