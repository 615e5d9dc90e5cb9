// Outcomes of planned visits from a client's planning workbook written on the open work order's
// readings, found by meter serial, which become read (LET).

#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/recovery/Recupero_Varie.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"

namespace recupero::varie {

EsitoChiave EsitiVisite(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto g = file_ente::CaricaFoglio(file, errore);
    if (!g)
        return EsitoChiave::Guasto(errore);
    // Every date and time is checked before anything is written.
    for (int r = 1; r < g->NumeroRighe(); ++r) {
        const QString data = Fuzioni::Trim(g->Cella(r, 27));
        const QString ora = Fuzioni::Trim(g->Cella(r, 28));
        if (!data.isEmpty() && (!data.contains('/') || data.size() != 10))
            return EsitoChiave::Rifiuto("!", "Zux 4", "Formato data non valido. Procedura interrotta");
        if (!ora.isEmpty() && (!ora.contains(':') || ora.size() != 8))
            return EsitoChiave::Rifiuto("!", "Zux 4", "Formato ora non valido. Procedura interrotta");
    }
    EsitoChiave esito =
        PerRighe(file_ente::Per::Numero, lavorazione,
                 {"matricola", "matricola_nuova", "data_lettura", "ora_lettura", "segn1", "nota", "stato"},
                 "nel recupero degli esiti", 1, g->NumeroRighe(), avanzamento,
                 [&](file_ente::LettureLavorazione &letture, int r, EsitoChiave &e) {
                     ++e.lette;
                     // An empty serial names no meter (it would reach every reading without one).
                     const QString matricola = Fuzioni::Trim(g->Cella(r, 1));
                     const QList<int> trovate = letture.PerTesto("matricola", matricola);
                     if (matricola.isEmpty() || trovate.isEmpty()) {
                         ++e.scartate;
                         return EsitoChiave{};
                     }
                     for (int i : trovate) {
                         letture.Imposta(i, "matricola_nuova", Fuzioni::Trim(g->Cella(r, 24)));
                         letture.Imposta(i, "data_lettura", Fuzioni::Trim(g->Cella(r, 27)));
                         letture.Imposta(i, "ora_lettura", Fuzioni::Trim(g->Cella(r, 28)));
                         letture.Imposta(i, "segn1", Fuzioni::Trim(g->Cella(r, 30)));
                         letture.Imposta(i, "nota", Fuzioni::Trim(g->Cella(r, 31)));
                         letture.Imposta(i, "stato", QString("LET"));
                     }
                     ++e.abbinate;
                     ++e.modificate;
                     return EsitoChiave{};
                 });
    if (esito.ok)
        esito.Rapporto("", "Zux 4", "Elaborati " + QString::number(esito.lette) + " record.");
    return esito;
}

} // namespace recupero::varie

namespace recupero::regole {

EsitoChiave RecuperoEsiti(const Contesto &c, Contatori &)
{
    return ConFile(c, {"Pianificazione", "*.xls", {}},
                   [&](const QString &f) { return varie::EsitiVisite(c.lavorazione, f, c.avanzamento); });
}

} // namespace recupero::regole
