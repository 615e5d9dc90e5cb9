// Zone, book and route position of one client's route file of fixed-length records into the open work
// order's readings, found by customer code, or by the code with "36" and then "35" put in front.

#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/recovery/Recupero_Varie.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Avanzamento.h"

namespace recupero::varie {

namespace {

// A field as the statement takes it: its number, or 0 when it is not one.
QString numero(const QString &campo)
{
    return Fuzioni::IsNumeric(campo) ? Fuzioni::NumeroSql(campo) : QStringLiteral("0");
}

} // namespace

EsitoChiave LibroPagina(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto righe = file_ente::LeggiRighe(file, errore);
    if (!righe)
        return EsitoChiave::Guasto(errore);
    if (righe->isEmpty() || righe->first().size() != LunghezzaLibroPagina)
        return EsitoChiave::Rifiuto("!", "Tracciato file origine non valido",
                                    "La dimensione della riga letta dal file di origine non rispetta i 301 caratteri! "
                                    "La procedura viene fermata.");
    EsitoChiave esito =
        PerRighe(file_ente::Per::Numero, lavorazione, {"codice_utente", "zona", "libro", "progressivo_istruzione"},
                 "nella zona libro e progressivo", 0, righe->size(), avanzamento,
                 [&](file_ente::LettureLavorazione &letture, int n, EsitoChiave &e) {
                     ++e.lette;
                     const QString &r = righe->at(n);
                     const QString campoCodice = file_ente::CampoFisso(r, 20, 8);
                     const auto valore = file_ente::CodiceNumerico(campoCodice);
                     if (!valore) {
                         ++e.scartate;
                         return EsitoChiave{};
                     }
                     QList<int> trovate = letture.PerNumero("codice_utente", *valore);
                     for (const char *prefisso : {"36", "35"})
                         if (trovate.isEmpty())
                             if (const auto conPrefisso = file_ente::CodiceNumerico(prefisso + campoCodice))
                                 trovate = letture.PerNumero("codice_utente", *conPrefisso);
                     for (int i : trovate) {
                         letture.Imposta(i, "zona", numero(file_ente::CampoFisso(r, 1, 2)));
                         letture.Imposta(i, "libro", numero(file_ente::CampoFisso(r, 3, 4)));
                         letture.Imposta(i, "progressivo_istruzione", numero(file_ente::CampoFisso(r, 294, 8)));
                     }
                     ContaRiga(e, int(trovate.size()));
                     return EsitoChiave{};
                 });
    if (esito.ok)
        esito.Rapporto("", "Zux 4", "Procedura conclusa");
    return esito;
}

} // namespace recupero::varie

namespace recupero::regole {

EsitoChiave LibroPagina(const Contesto &c, Contatori &)
{
    return ConFile(c, {"File zona libro progressivo TESK", "*.txt", {}},
                   [&](const QString &f) { return varie::LibroPagina(c.lavorazione, f, c.avanzamento); });
}

} // namespace recupero::regole
