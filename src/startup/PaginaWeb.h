#pragma once
// A page of the installation's web back end, read with a time limit while the windows keep repainting.

#include "platform/Http.h"

namespace MySql {

// `intestazioni` are whole header lines ("Authorization: ...").
platform::HttpResult LeggiPaginaWeb(const QString &indirizzo, int tempoMassimoMs, const QStringList &intestazioni = {});

// Whether a back-end page that says its outcome with "OK" in its text did its work: "OK" in capitals
// as a word of its own ("OK", "UPLOAD OK"), not a piece of a longer word ("NOT_OK", "TOKEN"), not
// after a "NOT" or "NON", and no "ERROR" or "ERRORE" (any case) anywhere in the answer.
bool RispostaOk(const QString &risposta);

} // namespace MySql
