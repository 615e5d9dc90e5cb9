/*
 * Reads one day's readings of a work order from the database, as counts per reader and time band
 * or as a detailed list, and holds the rules for highlighting them. Both queries share one join
 * and one loop that turns records into rows of text. The highlighting functions work on such text
 * and never touch the database.
 */
#include "fieldwork/appointments/Appuntamenti_Quadro.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"

namespace campo {

namespace {

// The readers' table lives in the main database; a terminal number belongs to one branch.
QString unione()
{
    // The three placeholders bind in this order: branch, work order, day. The inner join drops
    // readings whose terminal has no reader in that branch.
    return " from letture a inner join " + MySql::DBMain +
           ".letturista b on a.terminale = b.letturista_numero and b.letturista_sede_id = ? where a.progressivo = ? "
           "and a.stato in ('ASS','CAR') and a.data_fine = ?";
}

bool leggi(const QString &sql, const QVariantList &valori, int colonne, QList<QStringList> &righe, QString &errore)
{
    // Emptied before the query, so a failure leaves the caller no rows from an earlier call.
    righe.clear();
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, valori, "nel leggere gli appuntamenti del giorno")) {
        errore = MySql::UltimoErrore;
        return false;
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList riga;
        for (int c = 0; c < colonne; ++c)
            riga << Fuzioni::TXT(rs.Field(c));
        righe << riga;
    }
    return true;
}

} // namespace

bool RiepilogoGiorno(const QString &progressivo, const QString &giorno, const QStringList &fasce,
                     QList<QStringList> &righe, QString &errore)
{
    QString conteggi;
    QVariantList valori;
    // The band placeholders stand in the select list, so their values must come before the join's:
    // three bands give six values and 2 + 3 = 5 columns. A reading whose band is not in `fasce`
    // still brings in its reader's row but adds to no count.
    for (int i = 0; i < fasce.size(); ++i) {
        conteggi += QString(", sum(if(a.fascia_oraria=?,1,0)) as Fascia%1").arg(i + 1);
        valori << fasce[i];
    }
    valori << Fuzioni::ValoreNumerico(main_prg::Sede_id) << progressivo << giorno;
    return leggi("select a.terminale, b.letturista_nome" + conteggi + unione() +
                     " group by a.terminale, b.letturista_nome order by a.terminale",
                 valori, 2 + int(fasce.size()), righe, errore);
}

bool AppuntamentiGiorno(const QString &progressivo, const QString &giorno, const QString &terminale,
                        QList<QStringList> &righe, QString &errore)
{
    QVariantList valori{Fuzioni::ValoreNumerico(main_prg::Sede_id), progressivo, giorno};
    QString filtro;
    if (!terminale.isEmpty()) {
        filtro = " and a.terminale = ?";
        valori << terminale;
    }
    return leggi("select a.terminale, b.letturista_nome, a.fascia_oraria, a.comune, concat(ifnull(a.indirizzo,''), "
                 "' ', ifnull(a.civico,''))" +
                     unione() + filtro + " order by a.terminale, a.fascia_oraria, a.id",
                 valori, 5, righe, errore);
}

bool FasciaPiena(const QString &cella)
{
    return Fuzioni::IsNumeric(cella) && Fuzioni::ValoreNumerico(cella) >= 4;
}

QList<bool> GruppiOmbreggiati(const QList<QStringList> &righe)
{
    QList<bool> ombra;
    bool corrente = false;
    for (int i = 0; i < righe.size(); ++i) {
        // Columns 0 and 2 are terminal and band, and the rows must arrive sorted by them, since
        // only neighbours are compared: (7,A), (7,A), (7,B), (9,B) gives true, true, false, true.
        const bool nuovo =
            i == 0 || righe[i].value(0) != righe[i - 1].value(0) || righe[i].value(2) != righe[i - 1].value(2);
        if (nuovo)
            corrente = i == 0 ? true : !corrente;
        ombra << corrente;
    }
    return ombra;
}

} // namespace campo
