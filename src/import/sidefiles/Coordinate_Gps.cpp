/*
 * Puts latitude and longitude on the readings of one work order, either from a spreadsheet or by
 * copying from another work order. The two spreadsheet routes share one path: load the whole
 * sheet, open a transaction, load the readings with LettureLavorazione, match each row by customer
 * code, stage the changes in memory, then write and commit once at the end. They differ in which
 * rows and readings they accept. The copying route loads nothing and leaves the work to a single
 * update on the server. Each route returns an EsitoFile with its counts and the messages for the
 * operator.
 */
#include "import/sidefiles/Coordinate_Gps.h"

#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Letture_Lavorazione.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"

namespace file_ente {

namespace {

const QString Contesto = QStringLiteral("nell'aggiornamento delle coordinate da file");

// States in which the fixed layout may still set a position. The state is trimmed and upper-cased
// first, so " ass" qualifies; a null state reads as empty text, is not in the list and keeps the
// reading unchanged.
bool daLeggere(const QString &stato)
{
    static const QStringList stati = {"NUL", "RIS", "ASS", "CAR"};
    return stati.contains(stato.trimmed().toUpper());
}

// Positive as the old Val reads it: "." the decimal point, reading stops at any other character, so
// "0,5" is 0 and a negative or zero value is refused.
bool coordinataValida(const QString &t)
{
    // The parsed number serves only for the test above zero: "45,12" reads as 45 and passes. The
    // callers go on with the text, so the decimals cut off here are not lost.
    return !t.isEmpty() && Fuzioni::IsNumeric(t) && Fuzioni::ValoreIniziale(t) > 0;
}

EsitoFile rifiutoLayout(const QString &testo)
{
    return EsitoFile::Rifiuto("!", "Processo interrotto", testo);
}

esiti::Esito controllaLayout(const Griglia &g)
{
    const QString prima = "Prima riga di intestazione delle colonne non conforme, ";
    // The width is that of the widest row, not of the header. A header shorter than the data still
    // fails below, because a missing header cell reads as empty text and matches no expected name.
    if (g.Colonne() < 7)
        return rifiutoLayout("Il foglio di excel deve avere almeno 7 colonne, il file non è conforme");
    const QStringList h = g.Intestazione();
    if (!IntestazioneFissa(h, 0, "CODICE_UTENTE", true))
        return rifiutoLayout(prima + "la prima colonna dev'essere: CODICE_UTENTE");
    if (!IntestazioneFissa(h, 5, "LATITUDINE", true))
        return rifiutoLayout(prima + "la sesta colonna dev'essere: LATITUDINE");
    if (!IntestazioneFissa(h, 6, "LONGITUDINE", true))
        return rifiutoLayout(prima + "la settima colonna dev'essere: LONGITUDINE");
    return esiti::Esito::Riuscito();
}

// Both fields must be blank. A reading that holds only one of the two coordinates counts as
// positioned and is left alone, so values from two sources are never mixed in it.
bool senzaPosizione(const LettureLavorazione &l, int i)
{
    return Fuzioni::Trim(l.Testo(i, "latitudine")).isEmpty() && Fuzioni::Trim(l.Testo(i, "longitudine")).isEmpty();
}

} // namespace

// The comparison is exact, so the caller must pass the name already upper-cased: "kinu" is not
// found.
bool EnteCoordinateFisse(const QString &ente)
{
    static const QStringList enti = {"KINU",           "MORZ_ACQUE", "FRUSMALTE", "KINU_2022", "MORZ_ACQUE_2022",
                                     "FRUSMALTE_2022", "BOLVIN"};
    return enti.contains(ente);
}

EsitoFile CoordinateFisse(const Lavorazione &lav, const QString &prefisso, const QString &file,
                          Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto g = CaricaFoglio(file, errore);
    // The file is read and its header checked before the transaction opens, so an unreadable or
    // wrong sheet is refused without locking any reading.
    if (!g)
        return ErroreTravaso(errore);
    if (const esiti::Esito e = controllaLayout(*g); !e.ok)
        return EsitoFile::Da(e);

    MySql::Transazione t(1);
    LettureLavorazione l;
    // Every column used below must be in this list. Testo returns empty text and Imposta does
    // nothing for a column that was not loaded, so a forgotten name would give no error.
    if (!t.Ok() ||
        !l.Carica(Per::Numero, lav.numero, {"codice_utente", "stato", "latitudine", "longitudine"}, Contesto))
        return ErroreTravaso(MySql::UltimoErrore);
    EsitoFile esito;
    Fuzioni::AvanzamentoCadenzato passo(avanzamento);
    const int righe = g->NumeroRighe();
    // Row 0 is the header already checked, so the data starts at 1 and progress runs to righe - 1.
    for (int r = 1; r < righe; ++r) {
        passo.Aggiorna(r, righe - 1);
        ++esito.lette;
        // A row without a numeric code, such as a blank or total line, counts as read but not as
        // discarded; only unusable coordinates raise scartate.
        if (!Fuzioni::IsNumeric(g->Cella(r, 0)))
            continue;
        const QString lat = Fuzioni::Trim(g->Cella(r, 5)), lon = Fuzioni::Trim(g->Cella(r, 6));
        if (!coordinataValida(lat) || !coordinataValida(lon)) {
            ++esito.scartate;
            continue;
        }
        // A code can be numeric and still name no reading: "12,5" or "0" gives nothing here, the
        // loop gets an empty list and the row is counted with 0 changes.
        const auto codice = CodiceNumerico(g->Cella(r, 0));
        int cambiate = 0;
        for (int i : codice ? l.PerNumero("codice_utente", *codice) : QList<int>()) {
            // The test sees changes staged by earlier rows. When a customer code appears twice in
            // the sheet, the first valid row fills the reading and the second finds a position
            // already there, so the first one wins.
            if (!daLeggere(l.Testo(i, "stato")) || !senzaPosizione(l, i))
                continue;
            // The decimal point becomes a comma on a copy of the text, so "45.12" is staged as
            // "45,12"; lat and lon stay as read for the next reading of the same code.
            l.Imposta(i, "latitudine", QString(lat).replace('.', ','));
            l.Imposta(i, "longitudine", QString(lon).replace('.', ','));
            ++cambiate;
        }
        esito.Conta(cambiate);
    }
    // Up to this point the changes exist only in memory. The commit is tried only if every update
    // succeeded.
    if (!l.Scrivi(Contesto) || !t.Commit())
        return ErroreTravaso(MySql::UltimoErrore);
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    esito.Rapporto(Messaggio{"!", "Conteggio utenti aggiornati",
                             "Sono stati aggiornati " + QString::number(esito.conteggio) +
                                 " utenti, con coordinate sulla lavorazione con progressivo: " + lav.numero},
                   Messaggio{"!", "Nessuna utenza aggiornata ",
                             "Spiacente! Non si sono trovati utenti a cui aggiornare coordinate sulla "
                             "lavorazione con progressivo: " +
                                 lav.numero});
    LogUtente("Aggiornamento coordinate " + prefisso + " da file xls: " + file + " per la lav. " + lav.numero,
              lav.numero);
    return esito;
}

// Looser than CoordinateFisse: it checks neither the header nor the state of the reading, and
// replaces a position already there. If a code is repeated in the sheet, the last row wins.
EsitoFile CoordinateBrinzo(const Lavorazione &lav, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto g = CaricaFoglio(file, errore);
    if (!g)
        return ErroreTravaso(errore);
    MySql::Transazione t(1);
    LettureLavorazione l;
    if (!t.Ok() || !l.Carica(Per::Numero, lav.numero, {"codice_utente", "latitudine", "longitudine"}, Contesto))
        return ErroreTravaso(MySql::UltimoErrore);
    EsitoFile esito;
    Fuzioni::AvanzamentoCadenzato passo(avanzamento);
    const int righe = g->NumeroRighe();
    // Starts at row 0 because no header is expected; if there is one, its text is not numeric and
    // the row ends up among the discarded.
    for (int r = 0; r < righe; ++r) {
        passo.Aggiorna(r + 1, righe);
        ++esito.lette;
        const QString codice = g->Cella(r, 0), lat = g->Cella(r, 3), lon = g->Cella(r, 4);
        // Coordinates only have to be numeric here, so zero and negative values pass, unlike in
        // the fixed layout.
        if (Fuzioni::Trim(codice).isEmpty() || !Fuzioni::IsNumeric(codice) || !Fuzioni::IsNumeric(lat) ||
            !Fuzioni::IsNumeric(lon)) {
            ++esito.scartate;
            continue;
        }
        const auto n = CodiceNumerico(codice);
        const QList<int> letture = n ? l.PerNumero("codice_utente", *n) : QList<int>();
        for (int i : letture) {
            l.Imposta(i, "latitudine", lat);
            l.Imposta(i, "longitudine", lon);
        }
        // Counts the readings matched, including those that already had the same values. A numeric
        // code that matches nothing counts 0 and is not added to scartate.
        esito.Conta(int(letture.size()));
    }
    if (!l.Scrivi(Contesto) || !t.Commit())
        return ErroreTravaso(MySql::UltimoErrore);
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    esito.Rapporto(Messaggio{"!", "Conteggio utenti aggiornati",
                             "Sono stati aggiornate le coordinate di  " + QString::number(esito.conteggio) +
                                 " utenti, sulla lavorazione con progressivo: " + lav.numero},
                   Messaggio{"!", "Nessun utente aggiornato con le coordinate ",
                             "Spiacente! Non si sono trovati utenti nella lavorazione con progressivo: " + lav.numero});
    // Added after the main message, so the operator can see both the readings updated and the rows
    // left out.
    if (esito.scartate > 0)
        esito.rapporto << Messaggio{"!", "Conteggio utenti NON aggiornati",
                                    "Non sono state aggiornate le coordinate di  " + QString::number(esito.scartate) +
                                        " utenti, per assenza coordinata o riga non conforme, sulla lavorazione con "
                                        "progressivo: " +
                                        lav.numero};
    LogUtente("Aggiornamento coordinate utenti da file xls: " + file + " per la lav. " + lav.numero, lav.numero);
    return esito;
}

// Matches the two work orders by PDR on the server. The condition a.pdr > 0 keeps readings without
// a PDR from pairing with each other. A position already on the target is replaced, and a target
// whose stato is null is skipped, since "not in" gives null for it.
EsitoFile CoordinateVej(const Lavorazione &lav, const QString &sorgente, int enteSorgente)
{
    // MySQL refuses a join that it expects to examine more rows than max_join_size unless this is
    // set. It is a session setting, so it has to run on the same connection (1) as the update and
    // before it.
    if (!MySql::Esegui(1, "set sql_big_selects=1", {}, Contesto))
        return ErroreTravaso(MySql::UltimoErrore);
    // One statement on the server: each reading of the open work order not yet read takes what the
    // reader recorded at the same PDR in the source work order.
    if (!MySql::Esegui(1,
                       "update letture a join letture b on b.pdr = a.pdr and b.progressivo = ? and "
                       "b.stato in ('SPE', 'LET') and b.codice_ente = ? "
                       "set a.latitudine = b.latitudine, a.longitudine = b.longitudine, "
                       "a.numero_satelliti = b.numero_satelliti "
                       "where a.progressivo = ? and a.pdr > 0 and a.stato not in ('LET', 'SPE', 'SEL')",
                       {sorgente.toLongLong(), enteSorgente, lav.numero.toLongLong()}, Contesto))
        return ErroreTravaso(MySql::UltimoErrore);
    EsitoFile esito;
    // The row count is shared state of the MySql layer, so it is copied straight after the update,
    // before another statement can run.
    esito.modificate = esito.conteggio = MySql::RigheModificate;
    esito.Rapporto(Messaggio{"!", "Utenti aggiornati",
                             "Sono state aggiornate le coordinate per " + QString::number(esito.conteggio) +
                                 " utenti sulla lavorazione con progressivo: " + lav.numero},
                   Messaggio{"!", "Nessuna coordinata aggiornata ",
                             "Spiacente! Non si sono trovati utenti su cui effettuare un aggiornamento delle "
                             "coordinate sulla lavorazione: " +
                                 lav.numero});
    return esito;
}

} // namespace file_ente
