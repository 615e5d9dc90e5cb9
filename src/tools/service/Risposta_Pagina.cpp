/*
 * Judges a server answer by its result and its trimmed body, so that white space alone counts as
 * empty.
 */
#include "tools/service/Risposta_Pagina.h"

namespace servizio {

bool RispostaAccettata(const platform::HttpResult &r)
{
    return r.ok && !r.innerBodyText().trimmed().isEmpty();
}

QString MotivoRifiuto(const platform::HttpResult &r)
{
    if (!r.error.isEmpty())
        return r.error;
    return RispostaAccettata(r) ? QString() : QStringLiteral("risposta vuota del server");
}

} // namespace servizio
