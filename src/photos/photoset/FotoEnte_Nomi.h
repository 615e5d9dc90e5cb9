#pragma once
// The names under which a client receives a reading's photos: the first rule whose pair keys hold
// the reading's pair key sets the final names (and, for some clients, rewrites fields that the rest
// of the reading's handling then uses). A pair key in no rule changes nothing but the entry resets.

#include "photos/photoset/FotoEnte_Stato.h"

#include <QString>

namespace foto {

// The number of the rule that names the photos of pair key `chiave`, 0 when none does.
int RegolaNomiFinali(const QString &chiave);

// Sets the final names of the reading in `stato`; `azienda` is the installation code as stored and
// `ente` the client's name as the window shows it. The text of the error message when a rule
// fails half-way (what it set before the fault stays), else the empty text.
QString PersonalizzaNomiFinali(StatoInsieme &stato, const QString &azienda, const QString &ente);

} // namespace foto
