#pragma once
// Files and folders: folder tests, folder names built from client and supply names, zip archives,
// files saved whole.

#include "platform/Outcome.h"

#include <QString>
#include <QStringList>

class QSaveFile;

namespace Fuzioni {

// True when a folder (or a file) of that path exists; false for the empty path.
bool EsisteCartella(const QString &percorso);

// A name from the database (a client's or a supply kind's) as ONE safe component of a path:
// blanks at both ends dropped, accents in their composed Unicode form, path separators, control
// characters and the characters that Windows refuses in names turned into "_", and a name made only
// of dots (".", "..") has its dots replaced too. The empty name stays empty (no sub-folder): a
// contract's folder refuses such names first (Fuzioni::CartellaAppalto). The start-up, import
// and export build their folders with it, so that all of them find the same folder.
QString NomeCartellaSicuro(const QString &nome);
// `base` (a folder, with or without its final separator) followed by each name made safe, joined by
// "/"; `base` itself is taken as it stands.
QString PercorsoSicuro(const QString &base, const QStringList &nomi);

// Packs one file, or the first two of a comma-separated list (a name may be a pattern such as
// "*.txt"), into the zip `destinazione`, without folder names. False, with a log line, when the
// archive could not be written.
platform::Outcome CreaZip(const QString &sorgente, const QString &destinazione);
// The same for a list of files, whose names may hold commas.
platform::Outcome CreaZip(const QStringList &sorgenti, const QString &destinazione);

// Puts a file written through QSaveFile in place, only when every byte reached the disk: commit()
// alone lets a short write of the last buffer pass (a full disk) and keeps the cut file.
platform::Outcome ConfermaSalvataggio(QSaveFile &f);

} // namespace Fuzioni
