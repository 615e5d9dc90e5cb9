#pragma once
// A note and the meter's position, by meter serial, from a client spreadsheet with the columns
// LOCALITA, MATRICOLA, NOTA, LATITUDINE and LONGITUDINE, into the one reading not yet read that the
// serial names. A serial that names several such readings stops the file.

#include "import/sidefiles/Aggiornamento.h"

namespace file_ente {

EsitoFile NoteEGpsDaMatricola(const Lavorazione &lav, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace file_ente
