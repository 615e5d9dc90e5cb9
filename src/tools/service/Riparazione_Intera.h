#pragma once
// A repair of the consoles whose statements on the branch database go in one transaction.

#include <QString>
#include <functional>

namespace servizio {

// Runs `corpo` (true when every statement did its part) in one transaction of the branch database.
// When it is not committed, the error message "[ <driver's text> ]" and `nessuna` (what stays as it
// was) is shown; false.
[[nodiscard]] bool RiparazioneIntera(const std::function<bool()> &corpo, const QString &nessuna);
// The same message for a repair that failed outside such a transaction.
bool RiparazioneFallita(const QString &esito);

} // namespace servizio
