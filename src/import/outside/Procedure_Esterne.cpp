/*
 * Asks the operator for input, runs an import on it, shows the outcome and refreshes the work
 * order list, once for the DUMPA readings and once for the QOX states. A cancelled choice or an
 * outcome shown as failed ends the procedure before that refresh. RegistraProcedure puts both
 * entry points under the names the console calls them by. The storing itself lies in `dumpa` and
 * `qox`, which get plain values and hand back a result struct.
 */
#include "import/outside/Procedure_Esterne.h"

#include "import/outside/Dumpa_Importazione.h"
#include "import/outside/Qox_Sincronizzazione.h"
#include "import/sidefiles/Aggiornamento.h"
#include "import/sidefiles/File_Ente.h"
#include "platform/UiPort.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFileInfo>

namespace esterni {

void AcquisizioneLettureDaDUMPA()
{
    // The work order as the console's check left it, read once: the run gets it as a value.
    const file_ente::Lavorazione lav = file_ente::LavorazioneCorrente();
    // Text that is not a number gives 0, and the run is still called with it.
    const int appalto = main_prg::AppaltoCorrente.trimmed().toInt();
    main_prg::MostraMessaggio("!", "Acquisizione Letture", "Selezionare il file contenente le letture di Dumpa");
    const QString file =
        file_ente::ScegliFile({"Acquisizione letture da DUMPA in formato csv", "dumpa_to_tavrek_*.csv", {}});
    // An empty path has no file name, and a folder or a file gone since the choice fails isFile():
    // either way the run is not reached.
    if (QFileInfo(file).fileName().isEmpty() || !QFileInfo(file).isFile()) {
        main_prg::MostraMessaggio("#", "Controllo file Dumpa",
                                  "File .csv (letture da Dumpa) non selezionato, impossibile proseguire. La funzione "
                                  "viene terminata");
        return;
    }
    dumpa::EsitoImportazione e;
    {
        // The inner block ends this object's life before any outcome box opens.
        file_ente::Clessidra clessidra;
        e = dumpa::ImportaLetture(lav.numero, appalto, file, file_ente::AvanzamentoConsole());
    }
    // On false neither the recount nor the list refresh below takes place.
    if (!esiti::Mostra(e))
        return;
    // The readings are stored: a recount that fails is told in the report's box, as what is left.
    if (main_prg::RiallineaOAlProssimoAvvio(lav.id, lav.numero))
        main_prg::MostraMessaggio("!", "Zux 4", e.Rapporto());
    else
        main_prg::MostraPassoFallito("Zux 4", e.Rapporto() + "\r\n" + main_prg::ContatoriAlProssimoAvvio(lav.numero));
    if (Fuzioni::AggiornaListaLavorazioni)
        Fuzioni::AggiornaListaLavorazioni();
}

namespace {

// The folder and the files the operator picks: one file, or every state file of a folder.
struct SceltaQox {
    QString cartella;
    QStringList file;
};
// An empty optional means the operator has already been told, so the caller returns without a
// message. A chosen folder is different even when FileDiStato finds nothing in it: the value is
// set and the run is called with an empty list.
std::optional<SceltaQox> scegliFileQox(const QString &scelta)
{
    if (scelta == "1") {
        const QString file = file_ente::ScegliFile({"RECUPERA STATI", "*.xls", {}});
        if (Fuzioni::Trim(file).isEmpty()) {
            main_prg::MostraMessaggio("!", "File non selezionato", "Azione annullata");
            return std::nullopt;
        }
        // "/dati/a.xls" becomes the folder "/dati" and the list {"a.xls"}, the same shape the
        // folder choice gives, so one call to SincronizzaStati serves both.
        return SceltaQox{QFileInfo(file).absolutePath(), {QFileInfo(file).fileName()}};
    }
    const QString inizio = QFileInfo(main_prg::DirIN).isDir() ? main_prg::DirIN : QDir::homePath();
    const ui::Answer a = ui::folder("RECUPERA STATI QOX - Selezione cartella fileS", inizio);
    if (!a.accepted || a.text.isEmpty()) {
        main_prg::MostraMessaggio("!", "Cartella non selezionata", "Azione annullata");
        return std::nullopt;
    }
    return SceltaQox{a.text, qox::FileDiStato(a.text)};
}

} // namespace

void QOX_RECUPERA_STATI()
{
    const ui::Answer a = ui::input("Aggiornamento stati QOX", "Menu digitare:\r\n\r\n 1 - per selezionare un singolo "
                                                              "file\r\n 2 - per selezionare una cartella di file xls "
                                                              "da elaborare.\r\n 3 - per uscire");
    // Cancelling and confirming an empty box both end as an empty choice and get the message
    // below; "3" or other text leaves silently at the next test.
    const QString scelta = a.accepted ? Fuzioni::Trim(a.text) : QString();
    if (scelta.isEmpty()) {
        main_prg::MostraMessaggio("", "Zux 4", "Non si è effettuata alcuna scelta, la procedura viene terminata!");
        return;
    }
    if (scelta != "1" && scelta != "2")
        return;
    const auto file = scegliFileQox(scelta);
    if (!file)
        return;
    qox::EsitoSincronizzazione e;
    {
        file_ente::Clessidra clessidra;
        e = qox::SincronizzaStati(file->cartella, file->file, file_ente::AvanzamentoConsole());
    }
    if (!e.ok) {
        main_prg::MostraMessaggio("#", "Travaso Dati", "Errore [ " + e.errore + " ]");
        return;
    }
    // The hook may be unset; the report then goes to a plain message box.
    if (funzioni_speciali::ConsoleAperta.mostraAnomalie)
        funzioni_speciali::ConsoleAperta.mostraAnomalie(e.rapporto);
    else
        main_prg::MostraMessaggio("", "Aggiornamento stati QOX", e.rapporto);
    if (Fuzioni::AggiornaListaLavorazioni)
        Fuzioni::AggiornaListaLavorazioni();
}

void RegistraProcedure()
{
    // The result is true even when the operator cancels or the run fails: it does not tell the
    // outcome.
    funzioni_speciali::RegistraProcedura("QOX_RECUPERA_STATI", [](const QVariantList &) {
        QOX_RECUPERA_STATI();
        return true;
    });
    funzioni_speciali::RegistraProcedura("AcquisizioneLettureDaDUMPA", [](const QVariantList &) {
        AcquisizioneLettureDaDUMPA();
        return true;
    });
}

} // namespace esterni
