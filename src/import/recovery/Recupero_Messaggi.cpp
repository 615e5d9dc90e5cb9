// Messages for the meter readers' terminals from a client's workbook (no header row: a row whose code
// is not a number is passed over): the message replaces `toponomastica` and is added to `alert`.

#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/recovery/Recupero_Varie.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"

namespace recupero::varie {

EsitoChiave Messaggi(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto foglio = file_ente::CaricaFoglio(file, errore);
    if (!foglio)
        return EsitoChiave::Guasto(errore);
    return PerRighe(file_ente::Per::Numero, lavorazione, {"codice_utente", "toponomastica", "alert"},
                    "nei messaggi per i terminali", 0, foglio->NumeroRighe(), avanzamento,
                    [&](file_ente::LettureLavorazione &letture, int r, EsitoChiave &e) {
                        ++e.lette;
                        const auto codice = file_ente::CodiceNumerico(foglio->Cella(r, 0));
                        const QString messaggio = Fuzioni::Trim(foglio->Cella(r, 2));
                        if (!codice || messaggio.isEmpty()) {
                            ++e.scartate;
                            return EsitoChiave{};
                        }
                        const QList<int> trovate = letture.PerNumero("codice_utente", *codice);
                        for (int i : trovate) {
                            letture.Imposta(i, "toponomastica", messaggio);
                            letture.Imposta(i, "alert", letture.Testo(i, "alert") + messaggio + "\n");
                        }
                        if (!trovate.isEmpty()) {
                            ++e.abbinate;
                            ++e.modificate;
                        }
                        return EsitoChiave{};
                    });
}

} // namespace recupero::varie

namespace recupero::regole {

EsitoChiave Messaggi(const Contesto &c, Contatori &n)
{
    QString file;
    EsitoChiave e = ConFile(
        c, {"Gruppo SLOM importazione messaggi per i terminali", "*.xls", "Non hai selezionato il file corretto"},
        [&](const QString &f) { return varie::Messaggi(c.lavorazione, f, c.avanzamento); }, &file);
    if (!e.ok)
        return e;
    // The re-run question counts the customers updated against the rows read.
    n.elaborati = e.modificate;
    n.totale = e.lette;
    RapportoConteggio(
        e, "Conteggio messaggi rilevati",
        "Sono stati aggiornati %1 utenti con messaggi sulla lavorazione con progressivo: " + c.lavorazione,
        "Nessun utente aggiornato con messaggio ",
        "Spiacente! Non si sono trovati messaggi per gli utenti della lavorazione con progressivo: " + c.lavorazione);
    file_ente::LogUtente("Aggiornamento messaggi utenti da file xls: " + file + " per la lav. " + c.lavorazione,
                         c.lavorazione);
    return e;
}

} // namespace recupero::regole
