/*
 * Fills and queries the table anagrafica_contatori. CaricaContatori reads a file line by line, has
 * RigaContatore check and convert each line, and passes full blocks to eseguiBlocco inside one
 * transaction, so the load is all or nothing. The two queries share leggiRighe, which returns rows
 * as plain text lists in the order of the requested columns.
 */
#include "readers/equipment/Anagrafica_Contatori.h"

#include "shared/files/TestoAnsi.h"
#include "startup/MySql.h"

#include <QDate>

namespace letturisti {

namespace {

// The order of the cells in each row CercaContatori returns; callers reading cells by index depend
// on it.
const QStringList &colonne()
{
    static const QStringList c{"id",        "marca",           "modello", "dn",  "Q3",      "R",
                               "matricola", "matricola_radio", "chiave",  "ddt", "data_ddt"};
    return c;
}

// `righe` is emptied first, so after a failure it holds no rows from an earlier search.
bool leggiRighe(const QString &sql, const QVariantList &valori, const QStringList &campi, QList<QStringList> &righe)
{
    righe.clear();
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, valori, "leggiRighe"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList r;
        for (const QString &c : campi)
            r << rs.Txt(c);
        righe << r;
    }
    return true;
}

// Sends the block as one insert with ten placeholders per row, so every row must hold exactly ten
// values in the order of the column list; RigaContatore provides nine fields plus the date. A full
// block of 500 rows binds 5000 values.
bool eseguiBlocco(const QList<QStringList> &blocco, qint64 &inseriti)
{
    QStringList gruppi;
    QVariantList valori;
    for (const QStringList &r : blocco) {
        gruppi << "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        for (const QString &v : r)
            valori << v;
    }
    if (!MySql::Esegui(1,
                       "insert into anagrafica_contatori (marca, modello, DN, Q3, R, matricola, matricola_radio, "
                       "chiave, ddt, data_ddt) values " +
                           gruppi.join(", "),
                       valori, "eseguiBlocco"))
        return false;
    // Read straight after the insert, before another statement can change the shared counter.
    inseriti += MySql::RigheModificate;
    return true;
}

} // namespace

// `errore` is written without a check, so it must point to a string. `valori` is touched only on
// success. Fields past the tenth are ignored, and apart from the date they keep their blanks.
bool RigaContatore(const QString &riga, QStringList &valori, QString *errore)
{
    const QStringList campi = riga.split(';');
    if (campi.size() < 10) {
        *errore = "campi insufficienti";
        return false;
    }
    // The tenth field is read by position: "05/03/2024" gives year 2024, month 3, day 5 and is
    // stored as "2024-03-05". "5/3/2024" has only 8 characters and is refused; letters in place of
    // digits convert to 0, which is no valid date.
    const QString d = campi[9].trimmed();
    // dd/mm/yyyy with any one-character separators.
    const QDate giorno = d.size() == 10 ? QDate(d.right(4).toInt(), d.mid(3, 2).toInt(), d.left(2).toInt()) : QDate();
    if (!giorno.isValid()) {
        *errore = "data DDT non valida (" + d + ")";
        return false;
    }
    valori = campi.mid(0, 9);
    valori[0] = valori[0].toUpper();
    valori << giorno.toString("yyyy-MM-dd");
    return true;
}

// The file is opened before the transaction, so an unreadable path never reaches the database. A
// file with only a header succeeds with zero rows.
EsitoContatori CaricaContatori(const QString &percorso, const std::function<void(int)> &avanzamento)
{
    EsitoContatori e;
    importazione::LettoreRigheAnsi f;
    if (!f.Apri(percorso)) {
        e.errore = "file non leggibile";
        return e;
    }
    // The rows go in blocks as they are read, all inside one transaction: a bad line or a refused
    // block further on takes back the blocks already sent.
    MySql::Transazione t(1);
    if (!t.Ok()) {
        e.errore = "transazione non avviata";
        return e;
    }
    // The counts go back to zero because blocks already sent are undone with the transaction. `ok`
    // is still false, as it is set only after the commit.
    const auto rifiuto = [&e](const QString &motivo) {
        e.inseriti = 0;
        e.righeDati = 0;
        e.errore = motivo;
        return e;
    };
    QList<QStringList> blocco;
    int numero = 0;
    QString linea;
    while (f.Prossima(linea)) {
        ++numero;
        // Progress is reported every 100 lines, header included, and only if a callback was given.
        if (avanzamento && numero % 100 == 0)
            avanzamento(numero);
        if (numero == 1)
            continue; // the header
        // Only an empty line at the very end is accepted; one in the middle goes on to
        // RigaContatore and stops the load for lack of fields.
        if (linea.isEmpty() && f.Fine())
            break; // a final line end
        QStringList valori;
        QString motivo;
        if (!RigaContatore(linea, valori, &motivo))
            return rifiuto("riga " + QString::number(numero) + ": " + motivo);
        blocco << valori;
        ++e.righeDati;
        // With 1200 data lines, two blocks of 500 leave here and the remaining 200 go after the
        // loop.
        if (blocco.size() == RighePerInsert) {
            if (!eseguiBlocco(blocco, e.inseriti))
                return rifiuto("inserimento rifiutato dal database");
            blocco.clear();
        }
    }
    // The loop ends both at the end of the file and on a read error. Checking first keeps a file
    // cut short from being committed as complete.
    if (f.Errore())
        return rifiuto("file non leggibile");
    if (!blocco.isEmpty() && !eseguiBlocco(blocco, e.inseriti))
        return rifiuto("inserimento rifiutato dal database");
    if (!t.Commit())
        return rifiuto("conferma della transazione non riuscita");
    e.ok = true;
    return e;
}

bool StatisticheContatori(QList<QStringList> &righe)
{
    return leggiRighe("select marca, modello, dn , COUNT(*) as totale from anagrafica_contatori GROUP BY marca, "
                      "modello, dn order by marca, modello, dn",
                      {}, {"marca", "modello", "dn", "totale"}, righe);
}

// The values are added in the same order as their conditions, matching the placeholders. With both
// texts empty the answer is an empty list and success, without a query, as the where clause would
// have no condition.
bool CercaContatori(const QString &matricola, const QString &matricolaRadio, QList<QStringList> &righe)
{
    QStringList condizioni;
    QVariantList valori;
    if (!matricola.isEmpty()) {
        condizioni << "matricola=?";
        valori << matricola;
    }
    if (!matricolaRadio.isEmpty()) {
        condizioni << "matricola_radio=?";
        valori << matricolaRadio;
    }
    if (condizioni.isEmpty()) {
        righe.clear();
        return true;
    }
    return leggiRighe("select * from anagrafica_contatori where " + condizioni.join(" and ") + " order by id", valori,
                      colonne(), righe);
}

} // namespace letturisti
