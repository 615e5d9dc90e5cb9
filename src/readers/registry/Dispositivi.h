#pragma once
// The Android device of a meter reader: binding a free device of the branch, replacing it, taking
// it away, and freeing the devices that no reader names any more.

#include <QString>

namespace letturisti {

enum class EsitoDispositivo {
    Assegnato, // the choice is written
    Occupato,  // the device was taken meanwhile (another workstation): nothing changed
    Errore,    // a statement failed: nothing changed
};

// Binds device `scelto` (0: none) to the reader with terminal `numero` of branch `sede`, who had
// `precedente`. In one transaction: the device is taken only while it is still free, active and of
// the branch; the reader names it; a device no reader names any more is freed.
EsitoDispositivo AssegnaDispositivo(int numero, int sede, int precedente, int scelto);

} // namespace letturisti
