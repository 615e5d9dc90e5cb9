/*
 * Reads the attempts of one work order from a join of letture and ripassi and shapes them as text
 * rows for a grid. IntestazioniLegge117 ties the parts together: its strings are both the headers
 * and the names by which LeggiTentativiLegge117 reads the result columns, in that order. The other
 * functions fill the lists of years and work orders and choose the photo panels from a row's
 * state, without touching the database.
 */
#include "fieldwork/revisits/Ripassi_Legge117.h"

#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"

namespace campo {

// Built once and returned by reference. A new header needs a column or alias of the same name in
// the select of LeggiTentativiLegge117.
const QStringList &IntestazioniLegge117()
{
    static const QStringList t = {"id",
                                  "stato",
                                  "lav",
                                  "seq",
                                  "pdr",
                                  "matricola",
                                  "utente",
                                  "indirizzo",
                                  "civico",
                                  "localita",
                                  "data_1",
                                  "ora_1",
                                  "data_2",
                                  "ora_2",
                                  "data_3",
                                  "ora_3",
                                  "terminale_ripasso_3",
                                  "stato_terminale_ripasso_3"};
    return t;
}

QStringList AnniLegge117(const QDate &oggi)
{
    QStringList anni;
    // Both ends are included, so the list has eleven years.
    for (int a = oggi.year(); a >= oggi.year() - 10; --a)
        anni << QString::number(a);
    return anni;
}

QStringList VociLavorazioniLegge117(const QList<Fuzioni::RigaLavorazione> &righe)
{
    QStringList voci;
    for (const Fuzioni::RigaLavorazione &r : righe)
        voci << Fuzioni::RiempiCampo(r.lav, "SS", 6) + " - " + r.nome;
    return voci;
}

bool LeggiTentativiLegge117(const QString &progressivo, QList<QStringList> &righe, QString &errore)
{
    righe.clear();
    // Checked before the query, so a text that is not a whole number gets its own message; righe
    // is already empty by then, whatever it held.
    if (!Fuzioni::IsIntero(progressivo)) {
        errore = "lavorazione non valida: " + progressivo;
        return false;
    }
    // Attempts whose work-order id is 0 belong to no reading of the view: the join on the id drops them.
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select r.ripasso_id as id, r.ripasso_stato as stato, r.ripasso_progressivo as lav, "
                       "r.ripasso_sequenza as seq, r.ripasso_pdr as pdr, l.matricola, l.utente, l.indirizzo, "
                       "l.civico, l.localita, r.ripasso_1_data as data_1, r.ripasso_1_ora as ora_1, "
                       "r.ripasso_2_data as data_2, r.ripasso_2_ora as ora_2, r.ripasso_3_data as data_3, "
                       "r.ripasso_3_ora as ora_3, l.terminale as terminale_ripasso_3, "
                       "l.stato as stato_terminale_ripasso_3 from letture l inner join ripassi r on "
                       "l.lavorazione_id = r.ripasso_lavorazione_id and l.sequenza = r.ripasso_sequenza "
                       "where l.progressivo = ? order by r.ripasso_id",
                       {progressivo}, "nel leggere i ripassi della legge 117")) {
        errore = MySql::UltimoErrore;
        return false;
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList riga;
        for (const QString &c : IntestazioniLegge117())
            riga << rs.Txt(c);
        righe << riga;
    }
    return true;
}

std::array<bool, 3> PannelliLegge117(const QString &stato)
{
    if (stato == u"PRI" || stato == u"RIP")
        return {true, false, false};
    if (stato == u"SEC")
        return {true, true, false};
    // Whatever is not PRI, RIP or SEC ends here, an empty or unknown state included.
    return {true, true, true};
}

} // namespace campo
