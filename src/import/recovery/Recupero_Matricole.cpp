// Meter serial changes from client files: a ";" file of old and new meter and corrector serials by
// PDR, and a workbook of replaced meters whose old serial stays as the parent serial.

#include "import/recovery/Recupero_Matricole.h"

#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"

namespace recupero::matricole {

namespace {

using file_ente::LettureLavorazione;

// Two serials as the database compares them: letters in either case, blanks at the end not counted.
bool stessaMatricola(const QString &a, const QString &b)
{
    return Fuzioni::RTrim(a).compare(Fuzioni::RTrim(b), Qt::CaseInsensitive) == 0;
}

// Sets `colonna` to `nuova` on the readings of the PDR that hold `vecchia` there; how many it changed.
int cambia(LettureLavorazione &letture, quint64 pdr, const QString &colonna, const QString &vecchia,
           const QString &nuova)
{
    int n = 0;
    for (int i : letture.PerNumero("pdr", pdr)) {
        if (letture.Nullo(i, colonna) || !stessaMatricola(letture.Testo(i, colonna), vecchia))
            continue;
        letture.Imposta(i, colonna, nuova);
        ++n;
    }
    return n;
}

} // namespace

EsitoChiave Variazioni(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto righe = file_ente::LeggiRighe(file, errore);
    if (!righe)
        return EsitoChiave::Guasto(errore);
    for (int n = 0; n < righe->size(); ++n)
        if (const qsizetype campi = Campi(righe->at(n)).size(); campi < 9)
            return CampiInsufficienti(n + 1, int(campi), 9);
    return PerRighe(file_ente::Per::Numero, lavorazione, {"pdr", "matricola", "matricola_correttore"},
                    "nella variazione delle matricole", 1, righe->size(), avanzamento,
                    [&](LettureLavorazione &letture, int n, EsitoChiave &e) {
                        ++e.lette;
                        const QStringList f = Campi(righe->at(n));
                        const auto pdr = file_ente::CodiceNumerico(f[4]);
                        if (!pdr) {
                            ++e.scartate;
                            return EsitoChiave{};
                        }
                        int cambiate = 0;
                        // The meter first, then the corrector; each only where the old serial is still there.
                        if (!Fuzioni::Trim(f[5]).isEmpty() && !Fuzioni::Trim(f[6]).isEmpty())
                            cambiate += cambia(letture, *pdr, "matricola", f[5], f[6]);
                        if (!Fuzioni::Trim(f[7]).isEmpty() && !Fuzioni::Trim(f[8]).isEmpty())
                            cambiate += cambia(letture, *pdr, "matricola_correttore", f[7], f[8]);
                        ContaRiga(e, cambiate);
                        return EsitoChiave{};
                    });
}

EsitoChiave Sostituiti(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto g = file_ente::CaricaFoglio(file, errore);
    if (!g)
        return EsitoChiave::Guasto(errore);
    const QList<std::pair<QString, QString>> intestazioni = {
        {"PDR", "prima"}, {"MISURATORE_PREC", "seconda"}, {"MISURATORE", "terza"}};
    for (int c = 0; c < intestazioni.size(); ++c)
        if (!file_ente::IntestazioneFissa(g->Intestazione(), c, intestazioni[c].first, true))
            return EsitoChiave::Rifiuto("!", "Processo interrotto",
                                        "Prima riga di intestazione delle colonne non conforme, la " +
                                            intestazioni[c].second + " colonna dev'essere: " + intestazioni[c].first);
    return PerRighe(file_ente::Per::Numero, lavorazione, {"pdr", "stato", "matricola", "matricola_contatore_padre"},
                    "nelle matricole dei contatori sostituiti", 1, g->NumeroRighe(), avanzamento,
                    [&](LettureLavorazione &letture, int r, EsitoChiave &e) {
                        ++e.lette;
                        const auto pdr = file_ente::CodiceNumerico(g->Cella(r, 0));
                        const QString vecchia = Fuzioni::Trim(g->Cella(r, 1));
                        const QString nuova = g->Cella(r, 2);
                        if (!pdr || vecchia.isEmpty() || Fuzioni::Trim(nuova).isEmpty() ||
                            Fuzioni::Trim(nuova) == vecchia) {
                            ++e.scartate;
                            return EsitoChiave{};
                        }
                        int cambiate = 0;
                        for (int i : letture.PerNumero("pdr", *pdr)) {
                            if (!InStato(letture, i, DaLeggere) || letture.Nullo(i, "matricola") ||
                                stessaMatricola(letture.Testo(i, "matricola"), nuova))
                                continue;
                            letture.Imposta(i, "matricola_contatore_padre", letture.Testo(i, "matricola"));
                            letture.Imposta(i, "matricola", nuova);
                            ++cambiate;
                        }
                        ContaRiga(e, cambiate);
                        return EsitoChiave{};
                    });
}

} // namespace recupero::matricole

namespace recupero::regole {

EsitoChiave VariazioneMatricole(const Contesto &c, Contatori &)
{
    EsitoChiave e = ConFile(c, {"Variazione matricole", "*.csv", {}},
                            [&](const QString &f) { return matricole::Variazioni(c.lavorazione, f, c.avanzamento); });
    if (e.ok)
        e.Rapporto("", "Zux 4", "Procedura conclusa");
    return e;
}

EsitoChiave MatricoleSostituite(const Contesto &c, Contatori &)
{
    QString file;
    EsitoChiave e = ConFile(
        c,
        {c.azienda.toUpper() + " Aggiornamento matricole contatori sostituiti BRUK da file Excel ", "*.xls",
         "Non hai selezionato il file xls corretto"},
        [&](const QString &f) { return matricole::Sostituiti(c.lavorazione, f, c.avanzamento); }, &file);
    if (!e.ok)
        return e;
    RapportoConteggio(e, "Conteggio matricole aggiornate",
                      "Sono stati aggiornati %1 utenti, con le matricole dei contatori sostituiti sulla lavorazione "
                      "con progressivo: " +
                          c.lavorazione,
                      "Nessuna matricola aggiornata ",
                      "Spiacente! Non si sono trovati utenti a cui aggiornare la matricola sulla lavorazione con "
                      "progressivo: " +
                          c.lavorazione);
    file_ente::LogUtente("Aggiornamento matricole contatori sostituiti BRUK da file xls: " + file + " per la lav. " +
                             c.lavorazione,
                         c.lavorazione);
    return e;
}

} // namespace recupero::regole
