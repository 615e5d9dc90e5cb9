#pragma once
// A new meter reader of the branch: the checks of what the office typed and the insert, which takes
// the terminal number only while the branch still has it free.

#include "shared/windows/Esito.h"

#include <QString>

namespace letturisti {

struct NuovoLetturista {
    QString nome, telefono, enti;
    int numero = 0;
    int sede = 0;
    QString latitudine, longitudine, indirizzo; // home position, only where the installation keeps it
    int userId = 0;                             // the web user, 0 without the back end
    bool conPin = false;                        // the installation has a web back end: the PIN is stored
    QString pin;
    int dispositivo = 0; // the Android device bound with the reader, 0 for none
};

// The name (trimmed) and the chosen item of the free-number list ("042"); `numero` receives 42.
esiti::Esito VerificaDati(const QString &nome, const QString &voceNumero, int &numero);
// True when the branch already has a reader with that terminal number.
bool NumeroGiaUsato(int sede, int numero, bool *errore = nullptr);

enum class EsitoInserimento { Inserito, NumeroOccupato, DispositivoOccupato, Errore };
// Inserts the reader, with its device when it has one, in one transaction that first locks the
// branch's number, so that a number taken meanwhile by another workstation is refused instead of
// given twice; a device taken meanwhile refuses the whole reader.
EsitoInserimento InserisciLetturista(const NuovoLetturista &l);

} // namespace letturisti
