#pragma once
// The time-band rules of the save of a multi-rate electricity reading: the non-reading question,
// the missing-band warning, the client's checks of bands against totals, the band values written
// into the raw record in the client's layout and the reading value chosen from the bands.

#include "editor/Fasce_Energia.h"

#include <QString>

namespace edita {

struct DatiFasce {
    QString cliente; // upper-cased client name of the reading's contract
    QString azienda;
    int Appalto_id = 0;
    fasce::Valori caselle;   // the band boxes as typed
    fasce::Valori etichette; // the previous-value labels: a band is in use when its label shows a value
    QString record;          // the raw record as shown
    QString conservato;      // the raw record kept when the reading was shown
    QString segn1;           // note code of slot 1
    QString slot1;           // slot 1's text
    QString lettura;         // the reading box
    bool produzione = false; // a reading of produced energy
};

struct EsitoFasce {
    bool ok = false; // the save may go on
    bool nonLettura = false;
    QString record;     // the raw record for `extra`, as far as the rules got
    QString lettura;    // the reading box after the rules
    QString conservato; // the kept record after the rules
    QString errore;     // the record lacks a field the layout writes (an unexpected error)
};

// Runs the rules; questions and warnings go through the program's message box.
EsitoFasce RegoleFasce(const DatiFasce &d);

} // namespace edita
