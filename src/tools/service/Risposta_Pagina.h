#pragma once
// The answer of a server page the console calls: taken only with a 2xx status and a body, since an
// empty answer is a page that did not run to its end.

#include "platform/Http.h"

#include <QString>

namespace servizio {

bool RispostaAccettata(const platform::HttpResult &r);
// Why the answer was not taken: the transfer's error, the status, or the empty answer.
QString MotivoRifiuto(const platform::HttpResult &r);

} // namespace servizio
