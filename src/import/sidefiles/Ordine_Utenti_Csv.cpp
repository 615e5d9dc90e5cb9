/*
 * Turns a list of serials into consecutive order numbers on the matching readings.
 * IntestazioneOrdineUtenti and NumeroPercorso check the caller's inputs beforehand;
 * OrdineUtentiDaCsv repeats neither check. It resets if asked, loads the readings, finds the
 * highest order, numbers the rows and writes. Reset, load and write share one transaction, so a
 * failure also takes back the reset.
 */
#include "import/sidefiles/Ordine_Utenti_Csv.h"

#include "import/sidefiles/Letture_Lavorazione.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"

#include <limits>

namespace file_ente {

namespace {

const QString Titolo = QStringLiteral("Errore Aggiornamento ordine utenti da file csv");
const QString Contesto = QStringLiteral("nell'ordine utenti da file csv");

} // namespace

esiti::Esito IntestazioneOrdineUtenti(const Griglia &g)
{
    if (IntestazioneFissa(g.Intestazione(), 6, "MATRICOLA CONTATORE", false))
        return esiti::Esito::Riuscito();
    return esiti::Esito::Errore("!", "Processo interrotto",
                                "Non hai selezionato il file contenente le matricole contatore per creare "
                                "l'ordinamento da file csv!");
}

std::optional<qint64> NumeroPercorso(const QString &risposta)
{
    const QString t = risposta.trimmed();
    // Ten digits are enough for the largest value let through, 2147483647, and cannot overflow the
    // 64-bit conversion; 2147483648 has ten too and is refused by the comparison below.
    if (t.isEmpty() || t.size() > 10)
        return std::nullopt;
    // A sign, a point or an inner blank is refused here, so the number cannot be negative.
    for (QChar c : t)
        if (c < '0' || c > '9')
            return std::nullopt;
    const qint64 n = t.toLongLong();
    if (n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return n;
}

EsitoFile OrdineUtentiDaCsv(const Lavorazione &lav, const Griglia &g, qint64 percorso, bool azzera, const QString &file,
                            Fuzioni::Avanzamento *avanzamento)
{
    MySql::Transazione t(1);
    if (!t.Ok())
        return ErroreDb(Titolo);
    // The reset must precede Carica: values loaded earlier would still hold the old orders, and
    // the count would start from them instead of 0.
    if (azzera && !MySql::Esegui(1, "update letture set ordine_utenti = 0, zona = 0 where lavorazione_id = ?",
                                 {lav.id.toLongLong()}, Contesto))
        return ErroreDb(Titolo);
    LettureLavorazione l;
    if (!l.Carica(Per::Numero, lav.numero, {"matricola", "ordine_utenti", "zona"}, Contesto))
        return ErroreDb(Titolo);
    qint64 contatore = 0;
    bool primo = true;
    // The first order that is not NULL seeds the maximum, so -5 and -2 give -2 rather than the
    // initial 0. With no order at all the count starts from 0.
    for (int i = 0; i < l.Numero(); ++i) {
        if (l.Nullo(i, "ordine_utenti"))
            continue;
        const qint64 v = l.Valore(i, "ordine_utenti").toLongLong();
        contatore = primo ? v : std::max(contatore, v);
        primo = false;
    }
    EsitoFile esito;
    Fuzioni::AvanzamentoCadenzato passo(avanzamento);
    const int righe = g.NumeroRighe();
    for (int r = 1; r < righe; ++r) {
        passo.Aggiorna(r, righe - 1);
        ++esito.lette;
        const QString matricola = Fuzioni::Trim(g.Cella(r, 6));
        if (matricola.isEmpty()) {
            ++esito.scartate;
            continue;
        }
        // A serial that finds no reading gives its number back, so the orders have no gaps.
        const QList<int> letture = l.PerTesto("matricola", matricola);
        if (letture.isEmpty())
            continue;
        // With 40 as the highest order, a match, an unknown serial and another match give 41 and
        // 42. Readings that share a serial share the number.
        ++contatore;
        for (int i : letture) {
            l.Imposta(i, "zona", percorso);
            l.Imposta(i, "ordine_utenti", contatore);
        }
        ++esito.abbinate;
        esito.modificate += int(letture.size());
    }
    if (!l.Scrivi(Contesto) || !t.Commit())
        return ErroreDb(Titolo);
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    esito.conteggio = esito.modificate;
    esito.Rapporto(
        Messaggio{"!", "Conteggio letture processate",
                  "Sono state ordinate " + QString::number(esito.conteggio) + " letture con percorso: " +
                      QString::number(percorso) + " sulla lavorazione con progressivo: " + lav.numero},
        Messaggio{"!", "Nessuna lettura processata",
                  "Spiacente! Non si è trovato alcun utente nella lavorazione con progressivo: " + lav.numero});
    LogUtente("Aggiornamento ordine utenti da file csv: " + file + " per la lav. " + lav.numero, lav.numero);
    esito.rapporto << Messaggio{"", "Creazione ordinamento percorso concluso", "Fatto"};
    return esito;
}

} // namespace file_ente
