#pragma once
// Client work orders delivered as XML become flat "|"-separated rows of the line store, one per
// meter to read. The layout is chosen by the contract's client and the installation code. The
// file is read as a stream, one order (or visit) at a time, so its size does not matter.

#include "import/prepare/Preelaborazione.h"

namespace importazione {

struct OpzioniXml {
    QString azienda;                 // installation code, as stored
    QChar separatoreDecimale = u','; // of the averages and sums written into the rows
    static OpzioniXml Programma();   // the installation's settings
};

// Empties the line store and fills it with the converted rows. True when the layout was converted
// to the end or the key matches no layout (store empty); false after the message "Errore lettura
// file XML" when the file cannot be read, is not well-formed XML or a value stopped the conversion,
// with the message's text in `motivo`.
bool TRAVASA_XML_SU_GRIGLIA_MAGICA(const QString &cartella, const QString &nomeFile, const ContrattoConsegna &contratto,
                                   DepositoRighe &Griglia_Assembla, const OpzioniXml &opzioni = OpzioniXml::Programma(),
                                   QString *motivo = nullptr);

} // namespace importazione
