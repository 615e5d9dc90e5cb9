#pragma once
// A year of daily withdrawal profiles from a ";" file into the main database's `profili_prelievo`:
// each line one month of one profile (name, month, a value per day). The first twelve data lines
// create the day rows; later lines fill their profile's column on them. A profile name must be a
// column of the table and every value a number, or the file is refused before anything is written.

#include "import/sidefiles/Aggiornamento.h"

#include <optional>

namespace file_ente {

// The year typed: four digits.
std::optional<QString> AnnoProfili(const QString &risposta);

EsitoFile ProfiliPrelievo(const QString &file, const QString &anno, Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace file_ente
