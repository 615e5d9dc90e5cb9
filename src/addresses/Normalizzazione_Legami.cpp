/*
 * Makes spellings of localities or addresses canonical, or ties them as children to a canonical
 * entry, with one set of functions for both tables. TabellaDi(lato) supplies the table, key
 * columns and parent-text column from which the SQL is built, and Chiave supplies the matching
 * values. Making a spelling canonical starts with a look-up through Cerca, and a row is inserted
 * only when nothing is found. Tying a child first looks for a row of the same key that is not yet
 * normalised and reuses it. The functions for several spellings run their writes in one
 * transaction, so that a failed write undoes those before it.
 */
#include "addresses/Normalizzazione_Legami.h"

#include "addresses/Normalizzazione_Ricerche.h"
#include "startup/MySql.h"

namespace normalizzazione {

namespace {

const QString Contesto = QStringLiteral("Normalizzazione");

// The values must stay in the order of TabellaDi(lato).chiave, because the statements name the
// columns from that list and bind these by position: four for a locality, five for an address.
QVariantList Chiave(Lato lato, const Voce &v)
{
    QVariantList k{v.provincia, v.comune, v.localita, v.cap};
    if (lato == Lato::Indirizzi)
        k << v.indirizzo;
    return k;
}

// One condition for each key column, in the order in which Chiave gives the values.
QString CondizioniChiave(Lato lato)
{
    QStringList c;
    for (const QString &k : TabellaDi(lato).chiave)
        c << Uguale(k);
    return c.join(" AND ");
}

// An insert in a transaction of its own: a row whose id cannot be read back after it is not kept,
// so that the error told over it is true.
bool Inserisci(const QString &sql, const QVariantList &valori)
{
    return MySql::InTransazione(1, [&] { return MySql::Esegui(1, sql, valori, Contesto); });
}

// Makes no look-up of its own: callers insert only after Cerca has given 0, or the key could be
// stored twice. For a locality the values read (?, ?, ?, ?, 1), the last marking the row as
// normalised.
bool InserisciCanonica(Lato lato, const Voce &v)
{
    const Tabella &t = TabellaDi(lato);
    return Inserisci("INSERT INTO " + t.nome + " (" + t.chiave.join(", ") + ", normalizzato) VALUES (" +
                         QStringList(t.chiave.size(), "?").join(", ") + ", 1)",
                     Chiave(lato, v));
}

// The text of the row k of a selection (counted from 0) that is empty.
QString Vuota(Lato lato, int k)
{
    if (lato == Lato::Localita)
        return "ATTENZIONE! \r\nLa località alla riga: " + QString::number(k) + " non può essere gestita se è nulla!";
    return "ATTENZIONE! \r\nL'indirizzo della riga " + QString::number(k) +
           "nella griglia deigli indirizzi da normalizzare è vuoto e non può essere gestito!";
}

esiti::Esito ErroreMultipla(Lato lato, const QString &errore)
{
    return esiti::Esito::Errore("#", "Errore",
                                "Errore nella normalizzazione multipla " +
                                    QString(lato == Lato::Localita ? "delle località" : "degli indirizzi") + " [ " +
                                    errore + " ]");
}

} // namespace

// False means that the look-up itself failed, with the reason in `errore`. On success `esito` is 0
// when nothing matches and Duplicato when the archive holds the entry more than once. Only the
// address search depends on the work order.
bool Cerca(Lato lato, const QString &idLavorazione, const Voce &v, qint64 &esito, QString &errore)
{
    const Luogo luogo{v.provincia, v.comune, v.localita, v.cap};
    if (lato == Lato::Localita)
        return CercaLocalita(luogo, esito, errore);
    return CercaIndirizzo(idLavorazione, luogo, v.indirizzo, esito, errore);
}

esiti::Esito Duplicata(Lato lato, const Voce &v)
{
    const QString testo = lato == Lato::Localita ? "In archivio località normalizzate la località " + v.localita
                                                 : "In archivio indirizzi normalizzati l'indirizzo: " + v.indirizzo;
    return esiti::Esito::Errore(
        "", "", "ATTENZIONE! \r\n" + testo + " è presente più volte. \r\nAvvisare l'assistenza per fare pulizia");
}

// Success does not mean that a row was added: a spelling already in the archive also succeeds, and
// `scritta` stays false.
esiti::Esito NormalizzaDiretta(Lato lato, const Voce &v, const QString &idLavorazione, bool &scritta)
{
    scritta = false;
    qint64 esito = 0;
    QString errore;
    if (!Cerca(lato, idLavorazione, v, esito, errore))
        return esiti::Esito::Errore("#", "Errore", errore);
    if (esito == Duplicato)
        return Duplicata(lato, v);
    if (esito != 0)
        return esiti::Esito::Riuscito();
    if (!InserisciCanonica(lato, v))
        return esiti::Esito::Errore("#", "Errore", MySql::UltimoErrore);
    scritta = true;
    return esiti::Esito::Riuscito();
}

namespace {

// The checks of one selected spelling (k counted from 0): the refusal in `avviso`, else its look-up.
bool Controlla(Lato lato, const Voce &v, int k, const QString &idLavorazione, esiti::Esito &avviso, qint64 &esito)
{
    QString errore;
    if (Testo(lato, v).trimmed().isEmpty())
        avviso = esiti::Esito::Errore("!", "", Vuota(lato, k));
    else if (!Cerca(lato, idLavorazione, v, esito, errore))
        avviso = ErroreMultipla(lato, errore);
    else if (esito == Duplicato)
        avviso = Duplicata(lato, v);
    return avviso.ok;
}

} // namespace

Multipla NormalizzaMolte(Lato lato, const QVector<Voce> &scelte, const QString &idLavorazione)
{
    Multipla m;
    qint64 esito = 0;
    // A first pass that only reads: a refusal here returns before the transaction is opened.
    for (int k = 0; k < scelte.size(); ++k)
        if (!Controlla(lato, scelte[k], k, idLavorazione, m.avviso, esito))
            return m;
    // The checks again while writing: the tables may have changed since. An empty spelling ends the
    // writing and the closing box follows; anything else ends the command. The writing is one change:
    // a failure leaves none of the spellings canonical.
    bool scritte = false;
    const bool fatto = MySql::InTransazione(1, [&] {
        // The result starts afresh inside the transaction, so the count covers only what this run
        // of the body writes.
        m = {};
        scritte = false;
        for (int k = 0; k < scelte.size(); ++k) {
            if (!Controlla(lato, scelte[k], k, idLavorazione, m.avviso, esito)) {
                m.chiusura = m.avviso.tipo == "!";
                return scritte = m.chiusura;
            }
            // A spelling already known needs no row and is not counted: of three chosen with one
            // known, m.scritte ends at 2.
            if (esito != 0)
                continue;
            if (!InserisciCanonica(lato, scelte[k])) {
                m.avviso = ErroreMultipla(lato, MySql::UltimoErrore);
                return false;
            }
            ++m.scritte;
        }
        m.chiusura = true;
        return scritte = true;
    });
    // The body asked for its rows to be kept but the transaction failed, so the count and the
    // closing flag no longer hold and give way to the error. When the body itself stopped on an
    // error, m.avviso already tells it and is left alone.
    if (scritte && !fatto) {
        m = {};
        m.avviso = ErroreMultipla(lato, MySql::UltimoErrore);
    }
    return m;
}

// Clears all three columns that InserisciFiglia sets, so the row counts as not normalised and a
// later InserisciFiglia with the same key can take it up again.
esiti::Esito Stacca(Lato lato, qint64 id)
{
    const Tabella &t = TabellaDi(lato);
    if (!MySql::Esegui(1, "UPDATE " + t.nome + " SET normalizzato=0, padre=0, " + t.colonnaPadre + "='' WHERE id=?",
                       {id}, Contesto))
        return esiti::Esito::Errore("#", "Errore", MySql::UltimoErrore);
    return esiti::Esito::Riuscito();
}

esiti::Esito InserisciFiglia(Lato lato, const Voce &v, qint64 padre, const QString &testoPadre)
{
    const Tabella &t = TabellaDi(lato);
    MySql::Recordset rs;
    // Only rows not yet normalised are looked for, so an existing parent or child with this key is
    // never rewritten. If several match, id as the last sort key makes the choice repeatable.
    bool ok = MySql::Esegui(1, rs,
                            "SELECT id FROM " + t.nome + " WHERE normalizzato=0 AND " + CondizioniChiave(lato) +
                                " ORDER BY " + t.chiave.join(", ") + ", id LIMIT 1",
                            Chiave(lato, v), Contesto);
    if (ok && rs.Eof()) {
        // No row is waiting, so a new one is inserted already tied: the key values come first,
        // then the parent's id and text, six values in all for a locality.
        ok = Inserisci("INSERT INTO " + t.nome + " (" + t.chiave.join(", ") + ", normalizzato, padre, " +
                           t.colonnaPadre + ") VALUES (" + QStringList(t.chiave.size(), "?").join(", ") + ", 1, ?, ?)",
                       Chiave(lato, v) + QVariantList{padre, testoPadre});
    } else if (ok) {
        // The waiting row becomes the child in place, keeping its id and avoiding a second row for
        // the same key.
        ok = MySql::Esegui(1, "UPDATE " + t.nome + " SET normalizzato=1, padre=?, " + t.colonnaPadre + "=? WHERE id=?",
                           {padre, testoPadre, rs.Field("id").toLongLong()}, Contesto);
    }
    if (ok)
        return esiti::Esito::Riuscito();
    const QString luogo = lato == Lato::Localita
                              ? "Errore nell'inserimento della località con provincia: " + v.provincia +
                                    " comune: " + v.comune + " località: " + v.localita + " cap: " + v.cap
                              : "Errore nell'inserimento dell'indirizzo con provincia: " + v.provincia +
                                    " comune: " + v.comune + " località: " + v.localita + " cap: " + v.cap +
                                    " indirizzo: " + v.indirizzo;
    return esiti::Esito::Errore("#", "Errore",
                                luogo + " con id/des. padre: " + QString::number(padre) + testoPadre + " [ " +
                                    MySql::UltimoErrore + " ]");
}

// Stops at the first spelling that fails and hands it back in `fallita`, with none of the earlier
// ones kept. `fallita` is not touched otherwise, so the caller should pass it empty.
esiti::Esito InserisciFiglie(Lato lato, const QVector<Voce> &voci, qint64 padre, const QString &testoPadre,
                             std::optional<Voce> &fallita)
{
    esiti::Esito esito = esiti::Esito::Riuscito();
    const bool fatto = MySql::InTransazione(1, [&] {
        for (const Voce &v : voci) {
            esito = InserisciFiglia(lato, v, padre, testoPadre);
            if (!esito.ok) {
                fallita = v;
                return false;
            }
        }
        return true;
    });
    // Every spelling went through but the transaction did not, so no single one is to blame: the
    // error is a general one and `fallita` stays unset.
    if (!fatto && esito.ok)
        esito = esiti::Esito::Errore("#", "Errore",
                                     "Errore nel salvare la normalizzazione [ " + MySql::UltimoErrore + " ]");
    return esito;
}

} // namespace normalizzazione
