#pragma once
// Photo 1 of a reading shown straight from the main window's grid, without the reading editor.

#include "shared/foto/Foto_Indirizzi.h"
#include "shared/foto/Foto_Modifica.h"
#include "shared/foto/Foto_Orientamento.h"

#include <functional>
#include <optional>

namespace foto {

// The reading's keys by its id; nullopt when there is no such reading.
std::optional<LetturaFoto> LetturaDaId(qint64 idLettura);

// Photo `n` of a reading from the installation's store (photo table, REST or the FTP page).
Contenuto CaricaFoto(const LetturaFoto &l, int n, double scala);

// Opens the quick photo window on a reading; set by the area's registration.
inline std::function<void(const LetturaFoto &)> ApriFotoRapida;

} // namespace foto
