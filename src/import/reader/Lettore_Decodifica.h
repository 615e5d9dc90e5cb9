#pragma once
// The decoding side files that some clients deliver beside each reading file (makers, models,
// classes, meter places and two kinds of note codes), merged into the branch's code tables before
// the reading file is read.

#include <QString>

namespace importazione {

// The path of the file of that name in the folder, found without regard to case (client deliveries
// come from Windows); empty when there is none.
QString FileInCartella(const QString &cartella, const QString &nome);

// Merges the side files of the reading file `nome` in `percorso_file` for the client `enteId`: each
// side file is named like the reading file with its first "L" replaced by the file's letter; a known
// code gets the new description. A side file that cannot be read is reported and ends the merge.
void carica_dati_decodifica(const QString &percorso_file, const QString &nome, qint16 enteId);

} // namespace importazione
