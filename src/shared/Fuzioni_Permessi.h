#pragma once
// What an office user may open: the rights of the logged-in user, the section lock and the
// functions closed to some installations.

#include <QDate>
#include <QString>

namespace Fuzioni {

// True when the user may go on into the section ("importa", "carichi", "edita", "esporta",
// "letturisti", "fatturazioni", "controlli", "storico", "funzioni_speciali"; letter case does not
// matter). Always true while the installation runs without log-in. A refusal shows "Accesso
// Negato", except for "storico", which callers test silently. A section name that is not a right
// is refused and logged.
bool VerificaPermesso(const QString &sezione);

// The section lock: asks the section's access code (masked) and compares it. "ADMIN", "CLEAN" and
// "PIATTAFORME" have a stored code; "SISTEMA" opens with its daily code or the ADMIN code;
// "CRITICA" with its own daily code. Codes and the keys of the daily codes are installation
// settings (section "sezioni"), kept scrambled; a section without its code never opens. A wrong
// code is said ("Password errata") and asked again, three times at most; an empty entry or a cancel
// ends at once. The callers show their own refusal.
bool VerificaPasswordSezione(const QString &sezione);

// The daily code of "SISTEMA" or "CRITICA" for a day: eight digits derived from the day by the
// installation's key of that section; empty when the installation has no key for it.
QString CodiceGiornaliero(const QString &sezione, const QDate &giorno);

// True (after the "Sezione Protetta" warning) on the installations whose special-functions
// console is closed.
bool IsFunzioneBloccataPerPiattaforma();

} // namespace Fuzioni
