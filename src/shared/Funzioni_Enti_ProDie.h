#pragma once
// The current daily consumption of a supply point (consumi_medi_gg.ProDie_Attuale), the mean of the
// periods that are filled; the import's finishing and the export both keep it current.

#include <QString>

namespace Funzioni_Enti {

// For the supply point `pdr` when it is a number, else for every row. A failure shows its message.
void RicalcolaProDieAttuale(const QString &pdr);

} // namespace Funzioni_Enti
