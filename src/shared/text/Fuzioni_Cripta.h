#pragma once
#include <QString>

namespace Fuzioni {

// The program's own reversible scrambling of stored settings. `modo` "CRIPTA" scrambles (a new
// form each call), "DECRIPTA" gives the text back; any other mode gives the empty text.
// Texts up to 60 characters take the 120-character form; longer texts take a longer form that
// also comes back intact.
QString CriptaDecripta(const QString &testo, const QString &modo);

} // namespace Fuzioni
