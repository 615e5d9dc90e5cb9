#include "readers/registry/Dispositivi.h"

#include "startup/MySql.h"

namespace letturisti {

EsitoDispositivo AssegnaDispositivo(int numero, int sede, int precedente, int scelto)
{
    MySql::Transazione t(0);
    if (!t.Ok())
        return EsitoDispositivo::Errore;
    if (scelto > 0) {
        // Two workstations may offer the same free device: only the first write takes it.
        if (!MySql::Esegui(0,
                           "update dispositivo set letturista_numero=?, sede_id=? where dispositivo_id=? and "
                           "letturista_numero=0 and attivo=1 and sede_id=?",
                           {numero, sede, scelto, sede}, "AssegnaDispositivo"))
            return EsitoDispositivo::Errore;
        if (MySql::RigheModificate != 1)
            return EsitoDispositivo::Occupato;
    }
    if (!MySql::Esegui(0, "update letturista set dispositivo_id=? where letturista_numero=? and letturista_sede_id=?",
                       {scelto, numero, sede}, "AssegnaDispositivo"))
        return EsitoDispositivo::Errore;
    if ((scelto == 0 || precedente > 0) &&
        !MySql::Esegui(0,
                       "update dispositivo set letturista_numero=0 where letturista_numero<>0 and dispositivo_id "
                       "not in (select dispositivo_id from letturista where dispositivo_id>0)",
                       {}, "AssegnaDispositivo"))
        return EsitoDispositivo::Errore;
    return t.Commit() ? EsitoDispositivo::Assegnato : EsitoDispositivo::Errore;
}

} // namespace letturisti
