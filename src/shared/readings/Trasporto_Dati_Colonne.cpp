/*
 * Holds the one list of kept columns and writes the SQL column lists made from it, so that an
 * insert and the select that feeds it can name the same columns in the same order. PresentiIn
 * narrows the list to what a source table has, and the narrowed list then goes to Elenco or
 * DaSpedizione. Only PresentiIn reads the database; the others return text or look in the list.
 */
#include "shared/readings/Trasporto_Dati_Colonne.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace trasporto {

const QStringList &Colonne()
{
    // Keys, then what the import's recovery, the single replacement, the shipment's fill-in for missing
    // readings, the service console and the client rules read back.
    static const QStringList c{"progressivo",
                               "sequenza",
                               "stato",
                               "pdr",
                               "zona",
                               "codice_utente",
                               "utente",
                               "ordine_vie",
                               "ordine_civici",
                               "ordine_utenti",
                               "indirizzo",
                               "indirizzo_nuovo",
                               "civico",
                               "civico_nuovo",
                               "barrato",
                               "barrato_nuovo",
                               "comune",
                               "fornitura",
                               "matricola",
                               "matricola_nuova",
                               "cifre_nuove",
                               "acc",
                               "acc_nuova",
                               "locazione",
                               "locazione_nuova",
                               "matricola_correttore",
                               "note",
                               "note_nuove",
                               "ubicazione",
                               "ubicazione_nuova",
                               "data_lettura",
                               "ora_lettura",
                               "lettura",
                               "nota",
                               "numero_satelliti",
                               "latitudine",
                               "longitudine",
                               "codice_ente",
                               "pdp",
                               "ca",
                               "cpc",
                               "materiale",
                               "materiale_nuovo"};
    return c;
}

bool Tenuta(const QString &colonna)
{
    return Colonne().contains(colonna, Qt::CaseInsensitive);
}

QString Elenco(const QString &alias)
{
    return Elenco(Colonne(), alias);
}

QString Elenco(const QStringList &colonne, const QString &alias)
{
    // With alias `s`, the names pdr and zona become s.`pdr`,s.`zona`; an empty list gives an empty
    // text, which is no valid select list.
    const QString prima = alias.isEmpty() ? QString() : alias + ".";
    QStringList out;
    for (const QString &c : colonne)
        out << prima + "`" + c + "`";
    return out.join(',');
}

// A table that does not exist is no error to information_schema: it gives no rows, so it too ends
// as false, like a table with none of the kept columns.
bool PresentiIn(const QString &tabella, QStringList &colonne)
{
    colonne.clear();
    MySql::Recordset rs;
    // The name as a literal: the ODBC driver binds a text parameter with a trailing NUL.
    if (!MySql::Esegui(1, rs,
                       "select column_name from information_schema.columns where table_schema = database() and "
                       "table_name = " +
                           Fuzioni::TraApici(tabella),
                       {}, "nel leggere le colonne di " + tabella))
        return false;
    QStringList presenti;
    for (; !rs.Eof(); rs.MoveNext())
        presenti << rs.Field(0).toString();
    // Walking the kept list, not the server's answer, gives the kept order and spelling whatever
    // order the rows come in.
    for (const QString &c : Colonne())
        if (presenti.contains(c, Qt::CaseInsensitive))
            colonne << c;
    return !colonne.isEmpty();
}

// The id comes last, so an insert fed by this must name `id_lettura` after `colonne`. min() keeps
// the subquery to one value when several readings match (ids 57 and 80 give 57) and makes it NULL
// when none does; `<=>` lets two NULL `codice_ente` match, which `=` would not.
QString DaSpedizione(const QStringList &colonne)
{
    return Elenco(colonne, "s") +
           ",(select min(l.id) from letture l where l.progressivo = s.progressivo and l.sequenza = s.sequenza and "
           "l.codice_ente <=> s.codice_ente) from spedizione_letture s";
}

} // namespace trasporto
