#include "export/run/Spedizione_Controllo.h"

#include "shared/readings/Letture_InSpedizione.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace esportazione {

bool ConControlloRispedizione(const QString &chiave)
{
    return chiave == u"SCARVELO_RETI" || chiave == u"SCARVELO_RETI_SWITCH";
}

bool ScriviSpedizioneControllo(const Condizione &scritte, int numeroInvio, LetturaRispedita &rispedita)
{
    rispedita = {};
    // The readings recorded before are looked for first: the insert of a set cannot say which
    // row the table refused.
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select pdr, progressivo, sequenza from letture where " + scritte.testo +
                           " and exists (select 1 from letture_spedite_controlli c where "
                           "c.lavorazione_id=letture.lavorazione_id and c.sequenza=letture.sequenza) order by sequenza "
                           "limit 1",
                       scritte.parametri, QStringLiteral("controllo letture già spedite")))
        return false;
    if (!rs.Eof()) {
        rispedita = {rs.TxtNum("pdr"), rs.TxtNum("progressivo"), rs.TxtNum("sequenza")};
        return false;
    }
    QVariantList par{numeroInvio};
    par += scritte.parametri;
    return MySql::Esegui(
        1,
        "INSERT INTO letture_spedite_controlli (lavorazione_id, progressivo, indice_file, sequenza, "
        "pdr, matricola, codice_utente, stato, flag_controllata, editata_da_programma, data_lettura, "
        "ora_lettura, numero_invio) select lavorazione_id, progressivo, indice_file, sequenza, "
        "ifnull(pdr, 0), ifnull(matricola, ''), ifnull(codice_utente, 0), ifnull(" +
            letture_spedizione::StatoVisto() +
            ", ''), ifnull(flag_controllata, ''), ifnull(editata_da_programma, 0), ifnull(data_lettura, ''), "
            "ifnull(ora_lettura, ''), ? from letture where " +
            scritte.testo,
        par, QStringLiteral("scrittura letture_spedite_controlli"));
}

} // namespace esportazione
