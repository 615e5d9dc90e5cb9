/*
 * Gathers the program's current globals into one value, so that the derived work order procedures
 * can take their input as a parameter.
 */
#include "fieldwork/derived/Lavorazione_Aperta.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Globali.h"

namespace derivate {

Aperta LavorazioneAperta()
{
    Aperta a;
    a.azienda = main_prg::Azienda.toUpper();
    a.appaltoId = Fuzioni::NUM_DB(main_prg::AppaltoCorrente).toLongLong();
    // When the contract is not in the table, the client name stays empty and its id 0; the other
    // fields are filled all the same.
    if (const Fuzioni::RecordAppalto *c = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente)) {
        a.ente = c->ente_nome.toUpper();
        a.enteId = c->ente_id;
    }
    a.sede = Fuzioni::NUM_DB(main_prg::Sede_id).toLongLong();
    a.numero = Fuzioni::NUM_DB(main_prg::LavorazioneCorrente).toLongLong();
    a.id = Fuzioni::NUM_DB(main_prg::IdLavorazioneCorrente).toLongLong();
    return a;
}

} // namespace derivate
