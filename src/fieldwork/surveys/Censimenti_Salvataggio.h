#pragma once
// Writing a survey string edited in the survey editor: to the listed work orders, to all their
// readings and to the user-action log. `lavorazioni` is the editor's list, "(7)" or "(7,9)".

#include <QString>

namespace campo {

// What a click writes: the work orders' string, their readings' copies and, for a logged-in user,
// one user-action entry per work order. False, after its message, when a write failed.
bool SalvaCensimentiClic(const QString &lavorazioni, const QString &censimenti);
// The string into every reading of the listed work orders (branch database). False, after its
// message, when it was not written.
bool ScriviCensimentiLetture(const QString &lavorazioni, const QString &censimenti);

} // namespace campo
