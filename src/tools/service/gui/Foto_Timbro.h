#pragma once
// A text stamped onto a photo: the stamped bitmap kept in a mirror folder, the photo replaced by the
// stamped JPEG.

#include <QString>

namespace servizio {

// The mirror folder's root: the setting SERVIZIO/CartellaFotoBis followed by the
// installation code and the branch name in lower case, joined by "_".
QString RadiceFotoBis();
// The folder the stamped bitmap goes into: the mirror root followed by the photo folder's path inside
// the photo archive `radiceFoto`, or by the folder's own name when it lies elsewhere.
QString CartellaSpecchio(const QString &radice, const QString &radiceFoto, const QString &cartellaFoto);
// Stamps `testo` onto the photo `nome` of `cartellaBmp`, keeps the stamped bitmap in the mirror
// folder and replaces the photo of `cartellaJpg` by the stamped JPEG (quality 75, extension ".jpg").
// True also when the photo to replace does not exist.
bool ScriviTestoBmpEConvertiInJpg(const QString &cartellaBmp, const QString &cartellaJpg, const QString &nome,
                                  const QString &testo, const QString &affiancamento, int dimensione,
                                  const QString &radiceSpecchio, const QString &azienda);

} // namespace servizio
