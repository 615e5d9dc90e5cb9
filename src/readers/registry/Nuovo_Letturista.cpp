/*
 * Checks what was typed for a new reader, tells whether a number is taken in a branch, and stores
 * the reader. The insert looks the number up again inside its own transaction, so it does not rely
 * on an earlier answer of NumeroGiaUsato. Each refusal returns before the commit, and success is
 * reported only once the commit has gone through.
 */
#include "readers/registry/Nuovo_Letturista.h"

#include "readers/registry/Dispositivi.h"
#include "startup/MySql.h"

namespace letturisti {

// Stops at the first failed check; `numero` is 0 after a refusal and 1 to 999 after success.
esiti::Esito VerificaDati(const QString &nome, const QString &voceNumero, int &numero)
{
    numero = 0;
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return esiti::Esito::Errore("!", "Nome letturista mancante",
                                    "Prego specificare un nome per questo nuovo letturista");
    if (n.contains('\''))
        return esiti::Esito::Errore(
            "!", "Apostrofo nel nome del letturista non consentito",
            "Prego specificare un nome per questo nuovo letturista senza apostrofo, lasciare uno spazio.");
    bool ok = false;
    // toInt reads in base 10, so "042" gives 42 despite its leading zero; an empty or non-numeric
    // item leaves `ok` false.
    numero = voceNumero.trimmed().toInt(&ok);
    if (!ok || numero < 1 || numero > 999) {
        numero = 0;
        return esiti::Esito::Errore("!", "Numero terminale mancante",
                                    "Prego specificare il numero terminale per questo nuovo letturista");
    }
    return {};
}

// A failed statement also returns false, so a caller that must tell a free number from an unknown
// one has to pass `errore`.
bool NumeroGiaUsato(int sede, int numero, bool *errore)
{
    MySql::Recordset rs;
    const bool letto =
        MySql::Esegui(0, rs, "select letturista_id from letturista where letturista_numero=? and letturista_sede_id=?",
                      {numero, sede}, "NumeroGiaUsato");
    if (errore)
        *errore = !letto;
    return letto && rs.RecordCount() > 0;
}

EsitoInserimento InserisciLetturista(const NuovoLetturista &l)
{
    MySql::Transazione t(0);
    if (!t.Ok())
        return EsitoInserimento::Errore;
    // The locking read holds the branch's number (and the gap where it would go) until the commit.
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs,
                       "select letturista_id from letturista where letturista_numero=? and "
                       "letturista_sede_id=? for update",
                       {l.numero, l.sede}, "InserisciLetturista"))
        return EsitoInserimento::Errore;
    if (rs.RecordCount() > 0)
        return EsitoInserimento::NumeroOccupato;
    QString colonne = "user_id, letturista_nome, letturista_sede_id, letturista_numero, letturista_telefono, "
                      "dispositivo_id, letturista_fine_lavorazione, enti, latitudine_casa, longitudine_casa, "
                      "indirizzo_casa";
    // The values follow the order of `colonne`. The two zeros are dispositivo_id and
    // letturista_fine_lavorazione; a chosen device is bound further down, not here.
    QVariantList valori{l.userId, l.nome.trimmed(), l.sede,       l.numero,      l.telefono.trimmed(), 0,
                        0,        l.enti,           l.latitudine, l.longitudine, l.indirizzo};
    if (l.conPin) {
        colonne += ", pin_sblocco";
        valori << l.pin;
    }
    // One placeholder per value: 11 without the PIN, 12 with it.
    QString segnaposti = "?";
    for (qsizetype i = 1; i < valori.size(); ++i)
        segnaposti += ", ?";
    if (!MySql::Esegui(0, "insert into letturista (" + colonne + ") values (" + segnaposti + ")", valori,
                       "InserisciLetturista"))
        return EsitoInserimento::Errore;
    if (l.dispositivo > 0) {
        // Joins this transaction: a reader whose device could not be bound is not stored either.
        switch (AssegnaDispositivo(l.numero, l.sede, 0, l.dispositivo)) {
        case EsitoDispositivo::Assegnato:
            break;
        case EsitoDispositivo::Occupato:
            return EsitoInserimento::DispositivoOccupato;
        case EsitoDispositivo::Errore:
            return EsitoInserimento::Errore;
        }
    }
    return t.Commit() ? EsitoInserimento::Inserito : EsitoInserimento::Errore;
}

} // namespace letturisti
