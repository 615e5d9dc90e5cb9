#include "readers/reports/Report_Consuntivi.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace letturisti {

namespace {

// The last answer of that name the terminal recorded for the reading (a reading may hold it twice).
QString attivita(const QString &nome)
{
    return "(SELECT act_description from letture_attivita WHERE id_lettura = letture.id AND act_name = '" + nome +
           "' order by id desc limit 1)";
}

} // namespace

EsitoReport ConsuntivazioneEnte(qint64 ente, const PeriodoReport &p, bool presente)
{
    // With no period no reading day can lie in it.
    if (!presente)
        return Rifiuto(NessunDato());
    // The note's description in this branch's catalogue of the client, the first of a code held twice.
    CondizioneSql sql{"select stato, terminale, progressivo AS Lavorazione, pdr AS Impianto, data_lettura AS Data, "
                      "ora_lettura AS Ora, acc AS `Accessibilità`, (SELECT Descrizione FROM " +
                          TabellaMain("segnalazioni") +
                          " s WHERE s.ente_id = ? AND s.sede_id = ? AND s.codice = letture.segn1 order by s.ordine, "
                          "s.id limit 1) AS Causale, " +
                          attivita("motivo_sostituzione") + " AS `Causali sostituzione`, " + attivita("materiale") +
                          " AS Materiale FROM letture WHERE codice_ente = ? and ",
                      {ente, SedeCorrente(), ente}};
    sql += CondizionePeriodo(ChiaveDataEffettiva(""), p, true);
    sql += " and stato in ('LET','SPE') order by progressivo, " + ChiaveDataEffettiva("") + ", ora_lettura, id";
    MySql::Recordset rs;
    if (const esiti::Esito e = ApriReport(sql, rs, "ConsuntivazioneEnte", NessunDato()); !e.ok)
        return Rifiuto(e);
    EsitoReport r;
    r.tabella = TabellaDelRecordset(rs, 3000);
    return r;
}

} // namespace letturisti
