/*
 * Tells whether a spelling is known by counting the normalised rows that match its whole key. Both
 * look-ups build their conditions with Uguale and pass them to Unico; the address one turns to the
 * work order's recorded substitutions when Unico finds nothing. A false return means that a read
 * failed and `errore` holds the driver's text.
 */
#include "addresses/Normalizzazione_Ricerche.h"

#include "startup/MySql.h"

namespace normalizzazione {

QString Uguale(const QString &colonna)
{
    return "IFNULL(" + colonna + ", '')=?";
}

namespace {

QString CondizioniLuogo()
{
    return Uguale("provincia") + " AND " + Uguale("comune") + " AND " + Uguale("localita") + " AND " + Uguale("cap");
}

QVariantList Valori(const Luogo &l)
{
    return {l.provincia, l.comune, l.localita, l.cap};
}

// The id of the one row of the result, 0 for none, -1 for several.
bool Unico(const QString &sql, const QVariantList &valori, qint64 &esito, QString &errore)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, valori, "Normalizzazione")) {
        errore = MySql::UltimoErrore;
        return false;
    }
    // The callers' LIMIT 2 is enough: one row gives its id, two give -1, and further copies would
    // change nothing.
    esito = rs.RecordCount() == 0 ? 0 : rs.RecordCount() > 1 ? Duplicato : rs.Field("id").toLongLong();
    return true;
}

} // namespace

bool CercaLocalita(const Luogo &luogo, qint64 &esito, QString &errore)
{
    return Unico("SELECT id FROM localita_normalizzate WHERE normalizzato=1 AND " + CondizioniLuogo() + " LIMIT 2",
                 Valori(luogo), esito, errore);
}

bool CercaIndirizzo(const QString &idLavorazione, const Luogo &luogo, const QString &indirizzo, qint64 &esito,
                    QString &errore)
{
    QVariantList valori = Valori(luogo);
    valori << indirizzo;
    if (!Unico("SELECT id FROM indirizzi_normalizzati WHERE normalizzato=1 AND " + CondizioniLuogo() + " AND " +
                   Uguale("indirizzo") + " LIMIT 2",
               valori, esito, errore))
        return false;
    if (esito != 0)
        return true;
    MySql::Recordset rs;
    // The work order goes in front because its mark comes first in the statement: id_lavorazione,
    // provincia, comune, localita, cap, indirizzo_normalizzato.
    valori.prepend(idLavorazione.toLongLong());
    if (!MySql::Esegui(1, rs,
                       "SELECT id_indirizzofiglio FROM localita_indirizzi_ente WHERE id_lavorazione=? AND " +
                           CondizioniLuogo() + " AND " + Uguale("indirizzo_normalizzato") + " ORDER BY id DESC LIMIT 1",
                       valori, "Normalizzazione")) {
        errore = MySql::UltimoErrore;
        return false;
    }
    esito = rs.Eof() ? 0 : rs.Field("id_indirizzofiglio").toLongLong();
    return true;
}

} // namespace normalizzazione
