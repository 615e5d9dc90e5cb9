/*
 * Chooses the PDF batch for the current work order and hands control to it. The command turns the
 * contract id held in the program's globals into a client name, and looks up the readings' client
 * only when that name does not settle the choice. It then calls a batch by its registered name or
 * opens the self-reading forms directly, so registration has to come before the command.
 */
#include "tools/pdf/Pdf_Batch.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/Funzioni_Speciali_Servizi.h"
#include "tools/pdf/Pdf_Attivita.h"
#include "tools/pdf/Pdf_Autoletture.h"
#include "tools/pdf/Pdf_Sostituzioni.h"

#include <QStringList>

namespace pdf_batch {

namespace {

const QStringList Sostituzioni = {"DULM_SOSTITUZIONI", "ATI_BOFU_SONTREVI", "DULM_SOSTITUZIONI_C"};
const QStringList AttivitaLopu = {"LOPU_PIOMBATURE", "LOPU_VERIFICA", "LOPU_RIAPERTURA", "LOPU_RIMOZIONE",
                                  "LOPU_REINSTALLAZIONE"};

void nonAbilitata()
{
    main_prg::MostraMessaggio("!", "Avviso", "Funzione non abilitata");
}

} // namespace

// The order decides ties: a contract of "NORB AUTOLETTURE" whose readings' client is
// "lopu_verifica" gives AttivitaLopu, because the second rule returns before the third is tried.
Batch SceltaBatch(const QString &enteAppalto, const QString &enteLetture)
{
    if (Sostituzioni.contains(enteAppalto))
        return Batch::Sostituzioni;
    if (AttivitaLopu.contains(enteLetture.toUpper()))
        return Batch::AttivitaLopu;
    if (enteAppalto == "NORB AUTOLETTURE")
        return Batch::Autoletture;
    return Batch::Nessuno;
}

void CREA_PDF()
{
    // A contract outside the contract table runs no batch.
    const Fuzioni::RecordAppalto *appalto = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente.trimmed());
    if (!appalto) {
        // The id goes to the log because the message box only says that the function is not
        // enabled.
        main_prg::ScriviLog("### Crea PDF: contratto fuori dalla tabella degli appalti [ " + main_prg::AppaltoCorrente +
                            " ]");
        return nonAbilitata();
    }
    const QString enteAppalto = appalto->ente_nome;
    // The readings' client only when the contract does not decide.
    const auto enteLetture = [] {
        return funzioni_speciali::NomeEnte(
            funzioni_speciali::IdentificaEnteLavorazione(main_prg::IdLavorazioneCorrente.trimmed().toInt()));
    };
    // SceltaBatch's arguments are evaluated before its body, so the replacement clients are tested
    // here first to spare them the look-up inside enteLetture.
    switch (Sostituzioni.contains(enteAppalto) ? Batch::Sostituzioni : SceltaBatch(enteAppalto, enteLetture())) {
    case Batch::Sostituzioni:
        funzioni_speciali::Chiama("CREA_PDF_SOSTITUZIONI");
        return;
    case Batch::AttivitaLopu:
        funzioni_speciali::Chiama("CREA_PDF_ATTIVITA_LOPU");
        return;
    case Batch::Autoletture:
        MostraModuliAutoletture(main_prg::LavorazioneCorrente.trimmed());
        return;
    case Batch::Nessuno:
        return nonAbilitata();
    }
}

void Registra()
{
    funzioni_speciali::RegistraProcedura("CREA_PDF", [](const QVariantList &) {
        CREA_PDF();
        return true;
    });
    RegistraAttivita();
    RegistraSostituzioni();
}

} // namespace pdf_batch
