/*
 * Two updaters turn spreadsheet rows into serial changes on one work order. Both load the sheet
 * before opening the transaction, read the readings under lock into a LettureLavorazione, change
 * them in memory as the rows go by, and write them with a single Scrivi just ahead of the commit.
 * A row that matches nothing does not stop the run, while a sheet or database failure returns a
 * refusal with the transaction uncommitted.
 */
#include "import/sidefiles/Matricole_Excel.h"

#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Letture_Lavorazione.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"

namespace file_ente {

namespace {

const QString TitoloCambio = QStringLiteral("Errore Cambio Matricole da Excel");
const QString TitoloCorrettori = QStringLiteral("Errore Inserimento Matricole Correttori da Excel");

EsitoFile erroreCaricamento(const QString &titolo, const QString &errore)
{
    return EsitoFile::Rifiuto("#", titolo, "[ " + errore + " ]");
}

} // namespace

EsitoFile CambioMatricole(const Lavorazione &lav, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto g = CaricaFoglio(file, errore);
    if (!g)
        return erroreCaricamento(TitoloCambio, errore);
    MySql::Transazione t(1);
    LettureLavorazione l;
    if (!t.Ok() || !l.Carica(Per::Id, lav.id, {"matricola"}, "nel cambio matricole da excel"))
        return ErroreDb(TitoloCambio);
    EsitoFile esito;
    Fuzioni::AvanzamentoCadenzato passo(avanzamento);
    for (int r = 1; r < g->NumeroRighe(); ++r) {
        passo.Aggiorna(r, g->NumeroRighe() - 1);
        ++esito.lette;
        // PerTesto counts blanks, so a cell holding "A12 " finds a stored "A12" only because it is
        // trimmed here. A row missing either serial is discarded, so an empty column B cannot wipe
        // a serial.
        const QString vecchia = Fuzioni::Trim(g->Cella(r, 0)), nuova = Fuzioni::Trim(g->Cella(r, 1));
        if (vecchia.isEmpty() || nuova.isEmpty()) {
            ++esito.scartate;
            continue;
        }
        // Rows run in file order: A to B then B to C leaves C on the reading that had A.
        const QList<int> letture = l.PerTesto("matricola", vecchia);
        // PerTesto returns its list by value, so the loop keeps its readings while Imposta moves
        // them to the new serial in the map.
        for (int i : letture)
            l.Imposta(i, "matricola", nuova);
        esito.Abbina(int(letture.size()));
    }
    if (!l.Scrivi("nel cambio matricole da excel") || !t.Commit())
        return ErroreDb(TitoloCambio);
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    esito.conteggio = esito.modificate;
    esito.rapporto << Messaggio{"", "Processo concluso", "Fatto"};
    return esito;
}

EsitoFile MatricoleCorrettori(const Lavorazione &lav, const QString &file)
{
    QString errore;
    const auto g = CaricaFoglio(file, errore);
    if (!g)
        return erroreCaricamento(TitoloCorrettori, errore);
    // The columns are found by a word in the heading, so their order in the sheet is free; a
    // negative index means no match, and that refusal comes before any reading is locked.
    const int colPdr = ColonnaPerParola(g->Intestazione(), "PDR");
    const int colCorrettore = ColonnaPerParola(g->Intestazione(), "CORRETTORE");
    if (colPdr < 0 || colCorrettore < 0)
        return EsitoFile::Rifiuto("!", "Errore",
                                  "Il file excel fornito dall'ente non possiede la colonna PDR o la colonna MATRICOLA "
                                  "CORRETTORE");
    MySql::Transazione t(1);
    LettureLavorazione l;
    const QString contesto = "nell'inserimento delle matricole correttori";
    if (!t.Ok() || !l.Carica(Per::Numero, lav.numero, {"pdr", "matricola_correttore"}, contesto))
        return ErroreDb(TitoloCorrettori);
    EsitoFile esito;
    for (int r = 1; r < g->NumeroRighe(); ++r) {
        ++esito.lette;
        const auto pdr = Fuzioni::IsNumeric(g->Cella(r, colPdr)) ? CodiceNumerico(g->Cella(r, colPdr)) : std::nullopt;
        if (!pdr) {
            ++esito.scartate;
            continue;
        }
        const QList<int> letture = l.PerNumero("pdr", *pdr);
        // Every reading with this PDR takes the serial, and when two rows name the same PDR the
        // later one stands.
        for (int i : letture)
            l.Imposta(i, "matricola_correttore", g->Cella(r, colCorrettore));
        esito.Abbina(int(letture.size()));
    }
    if (!l.Scrivi(contesto) || !t.Commit())
        return ErroreDb(TitoloCorrettori);
    esito.conteggio = esito.modificate;
    LogUtente("Inserimento mat correttori da lista pdr per la lav. " + lav.numero, lav.numero);
    return esito;
}

} // namespace file_ente
