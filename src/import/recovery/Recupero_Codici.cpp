/*
 * Writes customer codes from an Excel sheet into the readings of a work order, matched by PDR.
 * Mancanti fills only readings whose code is still "0", within the locality that LocalitaDaNome
 * takes from the file name, while PerPdr replaces the code wherever the PDR names a single
 * reading. Both load the sheet before any reading is touched, so a file that cannot be read ends
 * the run early. The rules at the end obtain the file through ConFile and pass it on.
 */
#include "import/recovery/Recupero_Codici.h"

#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"

namespace recupero::codici {

namespace {

using file_ente::LettureLavorazione;

} // namespace

// Two failures are kept apart. Without a "_" there is no result at all; with one, the text before
// it is returned and `valido` says whether it is a plain number. "12_odl.xls" gives "12" and true,
// "_odl.xls" gives an empty text and false.
std::optional<QString> LocalitaDaNome(const QString &nomeFile, bool &valido)
{
    const qsizetype trattino = nomeFile.indexOf('_');
    if (trattino < 0) {
        valido = false;
        return std::nullopt;
    }
    const QString codice = nomeFile.left(trattino);
    // The sign tests keep out "+12" and "-12", which an integer test alone may let through.
    valido = !codice.isEmpty() && Fuzioni::IsIntero(codice) && !codice.startsWith('-') && !codice.startsWith('+');
    return codice;
}

EsitoChiave Mancanti(const QString &lavorazione, const QString &localita, const QString &file,
                     Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto g = file_ente::CaricaFoglio(file, errore);
    if (!g)
        return EsitoChiave::Guasto(errore);
    EsitoChiave esito = PerRighe(
        file_ente::Per::Numero, lavorazione, {"pdr", "codice_utente", "stato", "localita"},
        "nel recupero dei codici utente", 1, g->NumeroRighe(), avanzamento,
        [&](LettureLavorazione &letture, int r, EsitoChiave &e) {
            // Counted before the tests, so the total in the final message includes discarded rows.
            ++e.lette;
            const QString stato = Fuzioni::Trim(g->Cella(r, 2));
            const auto pdr = file_ente::CodiceNumerico(g->Cella(r, 27));
            // Only these two states qualify, spelled exactly so apart from outer spaces. The PDR
            // test also protects *pdr in the loop below.
            if ((stato != "Ass. Impresa" && stato != "Da programmare") || !pdr) {
                ++e.scartate;
                return EsitoChiave{};
            }
            // Without a code of its own a reading takes its id, so codes stay unique.
            const auto nuovo = file_ente::CodiceNumerico(g->Cella(r, 0));
            int cambiate = 0;
            for (int i : letture.PerNumero("pdr", *pdr)) {
                // Only a reading with code "0", in state NUL or RIS and in the file's locality is
                // filled, so a code already assigned is never overwritten here.
                if (letture.Testo(i, "codice_utente") != "0" || !InStato(letture, i, {"NUL", "RIS"}) ||
                    letture.Testo(i, "localita").compare(localita, Qt::CaseInsensitive) != 0)
                    continue;
                // Both branches are made QVariant because a conditional needs one common type. If
                // the sheet has no code, a reading with id 5012 gets 5012.
                letture.Imposta(i, "codice_utente", nuovo ? QVariant::fromValue(*nuovo) : QVariant(letture.Id(i)));
                ++cambiate;
            }
            ContaRiga(e, cambiate);
            return EsitoChiave{};
        });
    if (esito.ok)
        esito.Rapporto("", "Zux 4",
                       "Aggiornati " + QString::number(esito.modificate) + " su " + QString::number(esito.lette) +
                           " record.");
    return esito;
}

EsitoChiave PerPdr(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto g = file_ente::CaricaFoglio(file, errore);
    if (!g)
        return EsitoChiave::Guasto(errore);
    EsitoChiave esito =
        PerRighe(file_ente::Per::Numero, lavorazione, {"pdr", "codice_utente"}, "nei codici utente per pdr", 1,
                 g->NumeroRighe(), avanzamento, [&](LettureLavorazione &letture, int r, EsitoChiave &e) {
                     ++e.lette;
                     const QString codice = g->Cella(r, 0);
                     const QString pdr = g->Cella(r, 6);
                     // Blank cells are tested first, so a row without a PDR is discarded instead
                     // of being reported as not numeric.
                     if (codice.isEmpty() || pdr.isEmpty()) {
                         ++e.scartate;
                         return EsitoChiave{};
                     }
                     // A PDR that is no number names no reading: the file is not the client's.
                     if (!Fuzioni::IsNumeric(pdr))
                         return NonNumerico(r + 1, "PDR", pdr);
                     const auto numeroPdr = file_ente::CodiceNumerico(pdr);
                     const auto nuovo = file_ente::CodiceNumerico(codice);
                     const QList<int> trovate = numeroPdr ? letture.PerNumero("pdr", *numeroPdr) : QList<int>{};
                     // Only a PDR that names one reading alone says whose the code is.
                     if (trovate.size() != 1 || !nuovo) {
                         ++e.scartate;
                         return EsitoChiave{};
                     }
                     letture.Imposta(trovate.first(), "codice_utente", QVariant::fromValue(*nuovo));
                     ContaRiga(e, 1);
                     return EsitoChiave{};
                 });
    if (esito.ok)
        esito.Rapporto("", "Zux 4", "Elaborati " + QString::number(esito.lette) + " record.");
    return esito;
}

} // namespace recupero::codici

namespace recupero::regole {

EsitoChiave CodiciMancanti(const Contesto &c, Contatori &)
{
    return ConFile(c, {"ODL", "*.xls", {}}, [&](const QString &f) {
        bool valido = false;
        const auto localita = codici::LocalitaDaNome(file_ente::NomeFile(f), valido);
        // This must come before *localita is read. A missing "_" is reported as a failure, a bad
        // number before it as a refusal with its own message.
        if (!localita)
            return EsitoChiave::Guasto("il nome del file non contiene \"_\": " + file_ente::NomeFile(f));
        if (!valido)
            return EsitoChiave::Rifiuto("!", "Indicefile non valido nel nome file", "Azione annullata");
        return codici::Mancanti(c.lavorazione, *localita, f, c.avanzamento);
    });
}

EsitoChiave CodiciPerPdr(const Contesto &c, Contatori &)
{
    return ConFile(c, {"ODL", "*.xls", {}},
                   [&](const QString &f) { return codici::PerPdr(c.lavorazione, f, c.avanzamento); });
}

} // namespace recupero::regole
