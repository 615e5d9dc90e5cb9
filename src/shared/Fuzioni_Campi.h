#pragma once
// The fixed-width field formatter and file-name placeholders.

#include <QString>

namespace Fuzioni {

// Pads or cuts a value to `lunghezza` characters by the alignment code ("SD", "SS", "N", ">N",
// "PUNTINI", ">D", "<D", ">S", "<S"). An unknown code with a shorter value gives the empty text.
QString RiempiCampo(const QString &valore, const QString &allineamento, int lunghezza);
// Replaces each run of the placeholder character in the pattern's name by the value. The extension
// after the last "." is left as it stands.
QString ApplicaSegnapostoPattern(const QString &modello, const QString &segnaposto, const QString &valore,
                                 const QString &allineamento);

} // namespace Fuzioni
