/*
 * Saves one card in a fixed order: checks and questions, then the database, then the images, then
 * the backup of the scans. Nothing is written before the operator's last answer. ScriviLettura
 * commits the card file and the reading together and returns the sequence number under which the
 * photos are uploaded. The session remembers the current card file, so cards of the same
 * municipality that follow one another can share it. A failure after the commit does not undo the
 * reading.
 */
#include "import/replycards/Cartoline_Salvataggio.h"

#include "shared/readings/Funzioni_Enti_Cartoline.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Messaggi.h"

#include <QFile>

namespace cartoline {

namespace {

// The callbacks are optional, and calling an empty std::function throws.
void Stato(const AvvisiCaricamento &a, const QString &testo)
{
    if (a.stato)
        a.stato(testo);
}

// The value's checks and questions; false when the save stops here.
bool ControllaValore(const Sessione &s, const Cartolina &c, bool &senzaValore)
{
    senzaValore = false;
    // A plain number needs no question here; SalvaCartolina asks for its confirmation later.
    if (NumeroSemplice(c.lettura))
        return true;
    // A self-reading must have a plain number: anything else stops the save without a message.
    if (s.cosa == u"AUTOLETTURE")
        return false;
    if (!c.lettura.trimmed().isEmpty())
        return true; // the reading save's own check decides
    if (!main_prg::MostraMessaggio("?", "Inserimento Cartolina",
                                   "Sei sicuro di non leggere il valore di autolettura sulla cartolina per questa "
                                   "CARTOLINA?"))
        return false;
    // Tells the reading save that the missing value was confirmed, and keeps SalvaCartolina from
    // asking a second question.
    senzaValore = true;
    return true;
}

bool ControllaData(const Cartolina &c, const QDate &oggi)
{
    if (!Fuzioni::IsData(c.data)) {
        main_prg::MostraMessaggio("!", "DATA NON VALIDA",
                                  "Non hai specificato la data descritta dal letturista o dal timbro NORB. Prego "
                                  "provvedere");
        return false;
    }
    // The date has to be the one written or stamped on the card, so the day of entry is refused.
    if (c.data.trimmed() == oggi.toString("dd/MM/yyyy")) {
        main_prg::MostraMessaggio("!", "DATA NON VALIDA",
                                  "Non è possibile che la data di convalida cartloina sia la data di oggi. Prego "
                                  "modificarla");
        return false;
    }
    return true;
}

// The card file and the card reading, in one transaction of the branch database.
bool ScriviLettura(Sessione &s, const Cartolina &c, const QDate &oggi, bool senzaValore, QString &sequenzaCopia,
                   const AvvisiCaricamento &avvisi)
{
    // Each return before Commit leaves the transaction uncommitted, so a card file obtained below
    // does not stay without its reading.
    MySql::Transazione t(1);
    if (!t.Ok()) {
        main_prg::MostraMessaggio("#", "ERRORE", "Errore salvataggio cartolina [ " + MySql::UltimoErrore + " ]");
        return false;
    }
    QString idFile = s.idFileCartoline;
    // The session's file is used again only for the same municipality as the card before. Cards of
    // municipalities A, A, B request a file for the first A and for B; the second A reuses the
    // first one's. Self-readings request one for each card.
    if (c.codComune != s.memCodComune || s.cosa == u"AUTOLETTURE" || idFile.toLongLong() <= 0) {
        Stato(avvisi, "Generazione file COMUNE...");
        RichiestaFile r{s.cosa, s.etichetta, s.progressivoCartoline, c.progressivo, c.codComune, s.azienda,
                        s.enti, oggi};
        const std::optional<QString> id = GeneraNuovoFileCartoline(r);
        if (!id)
            return false;
        idFile = *id;
    }
    Stato(avvisi, "Salvataggio LETTURA...");
    if (!Funzioni_Enti::SalvaLetturaDaCartolina(s.progressivoCartoline, s.idLavorazioneCartoline, idFile, c.progressivo,
                                                c.sequenza, c.lettura.trimmed(), c.data, {}, sequenzaCopia, senzaValore,
                                                avvisi.stato))
        return false;
    if (!t.Commit()) {
        main_prg::MostraMessaggio("#", "ERRORE", "Errore salvataggio cartolina [ " + MySql::UltimoErrore + " ]");
        return false;
    }
    // The session changes only after the commit. Set earlier, a failed save would leave the next
    // card using the id of a file that was never stored.
    s.idFileCartoline = idFile;
    s.memCodComune = c.codComune;
    return true;
}

} // namespace

bool NumeroSemplice(const QString &valore)
{
    // "125" passes, "12.5" and "12,5" do not: both marks are excluded before IsNumeric is asked.
    return !valore.contains('.') && !valore.contains(',') && Fuzioni::IsNumeric(valore.trimmed());
}

EsitoCartolina SalvaCartolina(Sessione &s, const Cartolina &c, const QDate &oggi, const AvvisiCaricamento &avvisi)
{
    Stato(avvisi, "Inizio Salvataggio...");
    if (!c.riconosciuta) {
        main_prg::MostraMessaggio("!", "UTENTE NON RICONOSCIUTO", "Prego inserisci il codice utente e premi su CERCA");
        return EsitoCartolina::Fermata;
    }
    bool senzaValore = false;
    if (!ControllaValore(s, c, senzaValore) || !ControllaData(c, oggi))
        return EsitoCartolina::Fermata;
    const QString parola = s.cosa == u"AUTOLETTURE" ? QStringLiteral("AUTOLETTURA") : QStringLiteral("CARTOLINA");
    // Skipped for a blank value, which ControllaValore has already had confirmed.
    if (!senzaValore && !c.lettura.trimmed().isEmpty() &&
        !main_prg::MostraMessaggio("?", "Inserimento Cartolina",
                                   "Sei sicuro di voler salvare il valore " + c.lettura + " per questa " + parola +
                                       "?"))
        return EsitoCartolina::Fermata;

    // Filled by the reading save. The photos belong to the card reading, so their upload uses this
    // number and the session's work order, not c.progressivo and c.sequenza, which name the
    // reading the card answers.
    QString sequenzaCopia;
    if (!ScriviLettura(s, c, oggi, senzaValore, sequenzaCopia, avvisi))
        return EsitoCartolina::Rimasta;

    Stato(avvisi, "Upload FOTO...");
    bool immagini = true;
    // A missing JPEG counts as done. An upload deletes the local file once it is on the server, so
    // if the back fails, saving again finds only the back left to send.
    if (QFile::exists(c.immagini.fotoJpg))
        immagini = UPLOAD_FOTO_FTP(c.immagini.fotoJpg, s.progressivoCartoline, sequenzaCopia, 1, avvisi);
    if (immagini && !c.immagini.fotoJpg2.isEmpty() && QFile::exists(c.immagini.fotoJpg2))
        immagini = UPLOAD_FOTO_FTP(c.immagini.fotoJpg2, s.progressivoCartoline, sequenzaCopia, 2, avvisi);
    // The reading is already committed here; the card stays in the list for its images alone.
    if (!immagini)
        return EsitoCartolina::Rimasta;

    // The scans move only after the uploads, so a card that stays in the list still has them in
    // the card folder.
    const QString backup = CartellaBackup(s.cartella, CodiceSettimana(s.etichetta), c.codComune, oggi);
    // The value and its images stand: saved again, the card would send its images twice.
    if (!SpostaInBackup(c.immagini.fotoTif, backup) || !SpostaInBackup(c.immagini.fotoTif2, backup)) {
        main_prg::MostraMessaggio("#", "ERRORE",
                                  "La cartolina è stata salvata e le sue immagini inviate, ma la scansione non è stata "
                                  "spostata in " +
                                      backup + ": spostarla a mano");
        return EsitoCartolina::Salvata;
    }
    Stato(avvisi, "Prossima CARTOLINA...");
    return EsitoCartolina::Salvata;
}

} // namespace cartoline
