#pragma once
// The one-value question of the program (the input box frmImputBox).

#include <QString>

namespace Fuzioni {

// Asks for one typed value. `tipo` (case ignored): "PWD" masks the typing, "N" asks for a number
// (an answer that is not one gives "0"), anything else plain text. The answer comes trimmed; a
// cancel gives `predefinito` unchanged, for every type.
QString ChiediInput(const QString &tipo, const QString &titolo, const QString &testo, const QString &predefinito);

// A number for a field where a 0 would break what it describes (a contract's record length, a layout's
// column): false, changing nothing, when the prompt is cancelled or the answer is not a number (which
// the user is told).
bool ChiediNumero(const QString &titolo, const QString &testo, const QString &predefinito, QString &risposta);

} // namespace Fuzioni
