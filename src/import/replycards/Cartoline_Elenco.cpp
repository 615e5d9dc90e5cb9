/*
 * Builds and sorts the rows of the results list and finds the readings that the entry window
 * shows. LetturaDellaCartolina finds the reading a card names, while CercaUtente searches by a
 * typed customer code. Both turn their text into numbers through Intero before querying and return
 * the first row through Dati. For both, a failed statement and an empty result are the same
 * nullopt.
 */
#include "import/replycards/Cartoline_Elenco.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QStringList>

namespace cartoline {

namespace {

// Rejects negative numbers as well as text that is not a number, so the queries receive only whole
// values from 0 up.
std::optional<qint64> Intero(const QString &testo)
{
    bool ok = false;
    const qint64 v = testo.trimmed().toLongLong(&ok);
    if (!ok || v < 0)
        return std::nullopt;
    return v;
}

DatiLettura Dati(const MySql::Recordset &rs)
{
    DatiLettura d;
    d.progressivo = Fuzioni::TXT(rs["progressivo"]);
    d.sequenza = Fuzioni::TXT(rs["sequenza"]);
    d.utente = Fuzioni::TXT(rs["utente"]);
    d.extra = Fuzioni::TXT(rs["extra"]);
    d.matricola = Fuzioni::TXT(rs["matricola"]);
    d.codiceUtente = Fuzioni::TXT(rs["codice_utente"]);
    d.lettura = Fuzioni::TXT(rs["lettura"]);
    d.localita = Fuzioni::TXT(rs["localita"]);
    return d;
}

} // namespace

QString ValoreColore(const Colore &c)
{
    // ColoreRiconosciuta (100, 200, 100) becomes 100 + 51200 + 6553600 = 6604900.
    return QString::number(c.rosso + 256 * c.verde + 65536 * c.blu);
}

QList<RigaScansione> RigheDaFile(const QStringList &nomi)
{
    QList<RigaScansione> r;
    for (const QString &n : nomi) {
        RigaScansione riga;
        riga.nomefile = n;
        // The result is still empty only for the first file. Just the last extension is cut, so
        // "a.b.tif" shows "a.b".
        if (r.isEmpty())
            riga.barcode = n.contains('.') ? n.left(n.lastIndexOf('.')) : n;
        r << riga;
    }
    return r;
}

// An exchange sort that does not keep the order of rows with equal plants: B1, B2, A ends as A,
// B2, B1, because B1 is swapped with A over the head of B2. Another sort algorithm would order
// such rows differently in the window.
void OrdinaPerImpianto(QList<RigaScansione> &righe)
{
    for (int i = 0; i + 1 < righe.size(); ++i)
        for (int l = int(righe.size()) - 1; l >= i; --l)
            if (righe[i].impianto > righe[l].impianto)
                righe.swapItemsAt(i, l);
}

std::optional<DatiLettura> LetturaDellaCartolina(const QString &progressivo, const QString &sequenza,
                                                 const QString &codiceUtente)
{
    const auto p = Intero(progressivo), s = Intero(sequenza);
    if (!p || !s)
        return std::nullopt;
    QString sql = QStringLiteral("select * from letture where progressivo=? and sequenza=?");
    QVariantList v{*p, *s};
    // A customer code that is not ten characters long is ignored and the search goes by work order
    // and sequence alone; one of ten characters that is not a number ends the search.
    if (codiceUtente.trimmed().size() == 10) {
        const auto u = Intero(codiceUtente);
        if (!u)
            return std::nullopt;
        sql += QStringLiteral(" and codice_utente=?");
        v << *u;
    }
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, v, "lettura della cartolina") || rs.RecordCount() == 0)
        return std::nullopt;
    rs.MoveFirst();
    return Dati(rs);
}

std::optional<DatiLettura> CercaUtente(const QString &cosa, const QString &codice, const QString &idLavorazione,
                                       const QString &azienda)
{
    const auto c = Intero(codice);
    if (!c || *c == 0) // 0 is no customer's code
        return std::nullopt;
    // Empty or non-numeric text becomes 0 here and is not refused, unlike the customer code above.
    const qint64 lavorazione = idLavorazione.trimmed().toLongLong();
    MySql::Recordset rs;
    // Self-readings take the municipality's name from the client's record and its plant from
    // norb_impianti. The join is an inner one, so a reading whose municipality has no entry there
    // is not found, even when it is the most recent.
    if (cosa == u"AUTOLETTURE") {
        const QString sql =
            QStringLiteral("select l.*, n.impianto as impianto_norb from letture l join norb_impianti n on "
                           "upper(n.comune) = upper(trim(substring(l.extra, 101, 25))) where l.lavorazione_id < ? and "
                           "l.codice_utente = ? and l.codice_ente = ? order by l.progressivo desc limit 1");
        main_prg::ScriviLog("QUERY AUTOLETTURE: " + sql);
        if (!MySql::Esegui(1, rs, sql, {lavorazione, *c, azienda == u"DORVASCO" ? 2 : 7}, "ricerca autolettura") ||
            rs.RecordCount() == 0)
            return std::nullopt;
        rs.MoveFirst();
        DatiLettura d = Dati(rs);
        // The same field as substring(l.extra, 101, 25) in the query: SQL counts characters from
        // 1, QString from 0. The two must change together.
        d.comune = d.extra.mid(100, 25).trimmed();
        d.codComune = Fuzioni::TXT(rs["impianto_norb"]);
        return d;
    }
    if (!MySql::Esegui(1, rs,
                       "select * from letture where lavorazione_id < ? and codice_utente = ? and codice_ente = ? "
                       "order by progressivo desc limit 1",
                       {lavorazione, *c, azienda == u"GPS" ? 6 : 1}, "ricerca utente cartolina") ||
        rs.RecordCount() == 0)
        return std::nullopt;
    rs.MoveFirst();
    DatiLettura d = Dati(rs);
    d.comune = d.localita;
    // Here the code comes from the record itself, characters 62 to 64, and the name from the
    // reading's localita.
    d.codComune = d.extra.mid(61, 3);
    return d;
}

} // namespace cartoline
