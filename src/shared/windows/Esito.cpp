/*
 * Shows the message of a failed outcome and hands back its ok.
 */
#include "shared/windows/Esito.h"

#include "startup/main_prg_Messaggi.h"

namespace esiti {

bool Mostra(const Esito &esito)
{
    if (!esito.ok)
        main_prg::MostraMessaggio(esito.tipo, esito.titolo, esito.testo);
    return esito.ok;
}

} // namespace esiti
