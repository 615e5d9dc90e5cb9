#pragma once
// Numbers the read meters of a work order that share one tap point (the code the reader found on
// site, in `ubicazione_nuova`): 1010 for the first of a code, 10 more for each following one, into
// `base_di_computo`.

#include "shared/windows/Esito.h"

#include <QString>

namespace punti_erogazione {

// A tap-point code as the readers record it: 1 to 7 digits once trimmed.
bool CodicePresaValido(const QString &codice);
// The number after `precedente` for a reading of the same code; 0 past the largest (32,760).
int NumeroSeguente(int precedente);

struct EsitoNumerazione : esiti::Esito {
    int numerate = 0;
};
// Numbers every LET reading with a code of work order `progressivo`, in code order. A wrong code
// stops the run at its reading; the readings numbered before keep their numbers.
EsitoNumerazione NumeraPuntiErogazione(const QString &progressivo);

// The procedure as the console holds it: the installation's gate, the work order's check, the boxes.
void GeneraPuntoErogazione();
void Registra();

} // namespace punti_erogazione
