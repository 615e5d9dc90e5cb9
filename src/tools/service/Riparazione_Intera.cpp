/*
 * Returns true straight after a commit; otherwise `||` falls to RiparazioneFallita, whose constant
 * false makes the failure both shown and returned.
 */
#include "tools/service/Riparazione_Intera.h"

#include "startup/MySql.h"
#include "startup/main_prg_Messaggi.h"

namespace servizio {

bool RiparazioneIntera(const std::function<bool()> &corpo, const QString &nessuna)
{
    return MySql::InTransazione(1, corpo) || RiparazioneFallita(nessuna);
}

bool RiparazioneFallita(const QString &esito)
{
    main_prg::MostraMessaggio("#", "Errore", "[ " + MySql::UltimoErrore + " ]\r\n" + esito);
    return false;
}

} // namespace servizio
