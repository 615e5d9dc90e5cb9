#pragma once
// The multi-line reassembly: a delivery in which one customer takes several lines becomes one
// record per customer, as rows of the line store (grid clients) or as a rewritten file that the
// reader reads in the delivery's place (file clients). The delivery itself stays as delivered.

#include "import/prepare/Preelaborazione.h"

namespace importazione {

// True for the clients (upper-cased name) whose joined records are written to a file.
bool ClienteConFileRiassemblato(const QString &cliente);

// Joins the lines of `cartella` + `nomeFile` by the family of the contract's client. The line store is emptied first;
// with header lines its first row is the header text, each header line followed by "[[[ZUX4]]]". A file client whose
// delivery does not exist is left alone (ok, nothing done). A failure shows its message, leaves no
// prepared file and answers not ok: the file is not to be imported.
EsitoPreparazione RIASSEMBLA_FILE_CON_RIGHE_MULTIPLE(const QString &cartella, const QString &nomeFile,
                                                     const ContrattoConsegna &contratto,
                                                     DepositoRighe &Griglia_Assembla, ConsegnePreparate &preparati,
                                                     const Progresso &progresso = {});

} // namespace importazione
