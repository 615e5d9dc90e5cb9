/*
 * Holds what the side-file updaters share: the counting of matched and changed readings, the
 * building of refusals and their display. An updater calls Abbina or Conta for its rows, then
 * Rapporto once the count is final, and Mostra shows the outcome.
 */
#include "import/sidefiles/Aggiornamento.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

namespace file_ente {

void EsitoFile::Abbina(int cambiate)
{
    // A row that changed 3 readings adds 1 to `abbinate` and 3 to `modificate`.
    if (cambiate > 0)
        ++abbinate;
    modificate += cambiate;
}

void EsitoFile::Conta(int cambiate)
{
    Abbina(cambiate);
    if (cambiate > 0)
        ++conteggio;
}

void EsitoFile::Rapporto(const Messaggio &fatto, const Messaggio &nessuno)
{
    rapporto << (conteggio > 0 ? fatto : nessuno);
}

EsitoFile EsitoFile::Rifiuto(const QString &tipo, const QString &titolo, const QString &testo)
{
    return Da(esiti::Esito::Errore(tipo, titolo, testo));
}

EsitoFile EsitoFile::Da(const esiti::Esito &e)
{
    EsitoFile r;
    // Copies the outcome only; the counts stay 0 and the report empty.
    static_cast<esiti::Esito &>(r) = e;
    return r;
}

Lavorazione LavorazioneCorrente()
{
    return {main_prg::LavorazioneCorrente, main_prg::IdLavorazioneCorrente};
}

void Mostra(const EsitoFile &esito)
{
    if (!esito.ok) {
        esiti::Mostra(esito);
        return;
    }
    for (const Messaggio &m : esito.rapporto)
        main_prg::MostraMessaggio(m.tipo, m.titolo, m.testo);
}

Clessidra::Clessidra()
{
    // The argument is true for the normal pointer, so false brings the hourglass.
    Fuzioni::CursoreAttesa(false);
}

Clessidra::~Clessidra()
{
    Fuzioni::CursoreAttesa(true);
}

Fuzioni::Avanzamento *AvanzamentoConsole()
{
    return funzioni_speciali::ConsoleAperta.avanzamento;
}

EsitoFile ErroreDb(const QString &titolo)
{
    return EsitoFile::Rifiuto("#", titolo, "[ " + MySql::UltimoErrore + " ]");
}

EsitoFile ErroreTravaso(const QString &descrizione)
{
    return EsitoFile::Rifiuto("#", "Travaso Dati", "Errore [ " + descrizione + " ]");
}

} // namespace file_ente
