#pragma once
// The console's "Crea PDF": which batch of PDF documents a work order gets, from the client of its
// contract and the client of its readings, and the batches' shared outcome and printer.

#include "shared/print/Stampa_Documento.h"

#include <QString>

namespace pdf_batch {

enum class Batch { Nessuno, Sostituzioni, AttivitaLopu, Autoletture };

// The first rule that holds: the contract's client exactly one of the replacement clients; the
// readings' client, upper-cased, one of the arrears-intervention clients; the contract's client
// exactly the self-reading client.
Batch SceltaBatch(const QString &enteAppalto, const QString &enteLetture);

// The printer the batches paint their documents with; set by the console's registration.
inline stampa::ScrittorePdf ScrittorePdf;

// The console's command: the work order as the console's check left it.
void CREA_PDF();
void Registra();

} // namespace pdf_batch
