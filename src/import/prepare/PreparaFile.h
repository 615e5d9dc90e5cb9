#pragma once
// The pre-processing that the record reader runs on each client file before it reads it: the
// multi-line reassembly, the XML conversion, one client's route clean-up and another's code
// tables and pairing, chosen by the contract and the file name.

#include "import/prepare/Preelaborazione.h"
#include "import/xmltransfer/TravasaXml.h"

namespace importazione {

// Runs what the file needs, in this order: reassembly (contracts with multi-line records), XML
// conversion (names containing ".XML"), the KUVO clean-up (not for ".XLS" names), the XEV code
// tables (paired only for "servps.txt"). Not ok after the message of a failure: the reader then
// ends this file with result 2 and the delivery stays as delivered. Otherwise `fileDaLeggere` is
// the flat file to read and `righeInGriglia` tells that the records are the line store's rows
// (input file kinds 5, 6 and 7).
EsitoPreparazione PreparaFilePerLettura(const QString &cartella, const QString &nomeFile,
                                        const ContrattoConsegna &contratto, DepositoRighe &Griglia_Assembla,
                                        ConsegnePreparate &preparati, const Progresso &progresso = {},
                                        const OpzioniXml &opzioniXml = OpzioniXml::Programma());

// The same for a contract of the contract table (the reader's arguments); an id outside 0 to 200
// is a failure with its message.
EsitoPreparazione PreparaFilePerLettura(const QString &cartella, const QString &nomeFile, int appaltoId,
                                        DepositoRighe &Griglia_Assembla, ConsegnePreparate &preparati,
                                        const Progresso &progresso = {});

} // namespace importazione
