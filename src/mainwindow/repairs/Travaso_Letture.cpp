/*
 * Moves reading results between two work orders held in the same table, letture, by joining that
 * table to itself on pdr. Conta gives the figures for one work order, and Travasa does the copy
 * with a single UPDATE built from the column list below. Both return false when a statement fails,
 * and their output then stays at zero.
 */
#include "mainwindow/repairs/Travaso_Letture.h"

#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"

#include <QStringList>

namespace travaso {

namespace {

// Each name is used on both sides of an assignment, so it must be a real column of letture; one
// wrong name makes the whole UPDATE fail. A column left out keeps the destination's own value.
const char *const Colonne[] = {"utente_nuovo",
                               "indirizzo_nuovo",
                               "civico_nuovo",
                               "barrato_nuovo",
                               "localita_nuova",
                               "comune_nuovo",
                               "matricola_nuova",
                               "cifre_nuove",
                               "cifre_correttore_nuove",
                               "anno_nuovo",
                               "acc_nuova",
                               "locazione_nuova",
                               "classe_nuova",
                               "categoria_merceologica_nuova",
                               "fabbricante_nuovo",
                               "modello_nuovo",
                               "marca_nuova",
                               "matricola_correttore_nuova",
                               "tipo_quadrante_nuovo",
                               "portata_nuova",
                               "note_nuove",
                               "ubicazione_nuova",
                               "data_primo_passaggio",
                               "ora_primo_passaggio",
                               "data_lettura",
                               "ora_lettura",
                               "lettura",
                               "lettura_correttore",
                               "lettura_corretta",
                               "consumo",
                               "segn1",
                               "segn1_causa",
                               "segn2",
                               "segn2_causa",
                               "segn3",
                               "segn3_causa",
                               "flag",
                               "nota",
                               "tentativi",
                               "flag_foto_1",
                               "flag_foto_2",
                               "flag_foto_3",
                               "oltre_al_max",
                               "delta_tempo",
                               "editata_da_programma",
                               "numero_satelliti",
                               "latitudine",
                               "longitudine",
                               "autolettura",
                               "lettura_eseguita",
                               "data_reale_lettura"};

} // namespace

bool Conta(const QString &numero, Conteggi &c)
{
    c = {};
    MySql::Recordset rs;
    // The condition in sum() is 1 or 0 per row, so lette is the number of rows in LET or SPE. Over
    // no rows MySQL gives NULL for the sum, while count gives 0.
    if (!MySql::Esegui(1, rs,
                       "select count(*) as tot, sum(stato in ('LET','SPE')) as lette from letture where progressivo=?",
                       {numero.trimmed().toLongLong()}, "nel conteggio delle letture da travasare"))
        return false;
    c.totale = rs.Field("tot").toLongLong();
    c.lette = rs.Field("lette").toLongLong();
    return true;
}

bool Travasa(const QString &destinazione, const QString &sorgente, qint64 &trasportate)
{
    trasportate = 0;
    // Text that is not an integer is refused here, because toLongLong would turn it into 0 and the
    // statement would run for work order 0.
    if (!Fuzioni::IsIntero(destinazione) || !Fuzioni::IsIntero(sorgente))
        return false;
    // The state is a fixed value, not copied: a source row in SPE also leaves its destination row
    // in LET. The loop then adds pairs such as d.lettura=s.lettura, arg filling both places of %1.
    QStringList set{QStringLiteral("d.stato='LET'")};
    for (const char *c : Colonne)
        set << QString("d.%1=s.%1").arg(QString::fromLatin1(c));
    MySql::Transazione t(1);
    if (!t.Ok())
        return false;
    // The placeholders are bound in text order, source first and destination second. Requiring NUL
    // on the destination keeps readings already taken from being overwritten, and makes a second
    // run skip the rows the first one filled.
    if (!MySql::Esegui(1,
                       "update letture d join letture s on s.pdr=d.pdr and " + Fuzioni::ChiaveValida("d.pdr") +
                           " and s.progressivo=? and s.stato in ('LET','SPE') set " + set.join(", ") +
                           " where d.progressivo=? and d.stato='NUL'",
                       {sorgente.trimmed().toLongLong(), destinazione.trimmed().toLongLong()},
                       "nel trasporto letture tra lavorazioni"))
        return false;
    // The count is shared state of MySql, so it is taken right after the UPDATE. It reaches the
    // caller only once the commit has succeeded.
    const qint64 n = MySql::RigheModificate;
    if (!t.Commit())
        return false;
    trasportate = n;
    return true;
}

} // namespace travaso
