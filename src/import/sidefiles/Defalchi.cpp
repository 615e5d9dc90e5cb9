/*
 * Marks the readings of a work order as main meters or sub-meters from a spreadsheet. Each row is
 * classed by its label in column A and by comparing its PDR in B with the main meter in H, then
 * the readings with that PDR are staged in LettureLavorazione. All changes are written and
 * committed together after the last row.
 */
#include "import/sidefiles/Defalchi.h"

#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Letture_Lavorazione.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"

namespace file_ente {

namespace {

const QString Contesto = QStringLiteral("nel riconoscimento dei contatori a defalco");

} // namespace

EsitoDefalchi Defalchi(const QString &numero, const QString &file, Fuzioni::Avanzamento *avanzamento,
                       const std::function<void(int, int)> &passo)
{
    EsitoDefalchi esito;
    // Only the EsitoFile part is replaced, so padri and figli keep what was counted before the
    // failure.
    const auto errore = [&esito](const QString &testo) {
        static_cast<EsitoFile &>(esito) =
            EsitoFile::Rifiuto("#", "Errore funzione aggiornamento contatori de falchi", testo);
        return esito;
    };
    QString testo;
    const auto g = CaricaFoglio(file, testo);
    if (!g)
        return errore(testo);
    MySql::Transazione t(1);
    LettureLavorazione l;
    if (!t.Ok() ||
        !l.Carica(Per::Numero, numero,
                  {"pdr", "matricola_contatore_padre", "flag_contatore_padre", "flag_contatore_figlio"}, Contesto))
        return errore(MySql::UltimoErrore);
    Fuzioni::AvanzamentoCadenzato avanza(avanzamento);
    for (int r = 0; r < g->NumeroRighe(); ++r) {
        avanza.Aggiorna(r + 1, g->NumeroRighe());
        ++esito.lette;
        const QString tipo = Fuzioni::Trim(g->Cella(r, 0)).toLower();
        const QString pdr = Fuzioni::Trim(g->Cella(r, 1)), padre = Fuzioni::Trim(g->Cella(r, 7));
        int flagPadre = 0;
        // The label and the PDRs must agree: a main meter names itself, a sub-meter names another.
        // The comparison is on text, so "0123" and "123" are different. A header row matches
        // neither case and is discarded.
        if (tipo == "1- contatore principale" && padre == pdr) {
            flagPadre = 1;
            ++esito.padri;
        } else if (tipo == "2- sotto-contatori" && padre != pdr) {
            ++esito.figli;
        } else {
            ++esito.scartate;
            continue;
        }
        if (passo)
            passo(esito.padri, esito.figli);
        const auto codice = CodiceNumerico(pdr);
        const QList<int> letture = codice ? l.PerNumero("pdr", *codice) : QList<int>();
        for (int i : letture) {
            l.Imposta(i, "matricola_contatore_padre", padre);
            // The two flags are always opposite: 1 and 0 for a main meter, 0 and 1 for a
            // sub-meter.
            l.Imposta(i, "flag_contatore_padre", flagPadre);
            l.Imposta(i, "flag_contatore_figlio", 1 - flagPadre);
        }
        esito.Abbina(int(letture.size()));
    }
    if (!l.Scrivi(Contesto) || !t.Commit())
        return errore(MySql::UltimoErrore);
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    // Counts accepted rows, including those whose PDR matched no reading.
    esito.conteggio = esito.padri + esito.figli;
    return esito;
}

} // namespace file_ente
