#pragma once
// The recovery-key importer of the special-functions console ("Recupero dati da File di origine"):
// asks the key, runs its rule, and after the rules that ask for it, when the rule did its work, writes
// the user-action log line and offers to run the same key again. An unknown key, a refusal or a
// failure is said and ends the importer.

#include "import/recovery/Recupero_Chiavi.h"

namespace recupero {

// The console's procedure: the workstation's values from the program's globals.
void RecuperaDatiDaFileDiOrigine();
// The importer on given values: one start, the key asked once.
void Importatore(const Contesto &base);

// The tests of a row before its rule; ok when the rule may start. A refusal with no title and no
// text ends the key without a message.
EsitoChiave ApplicaCancello(const Cancello &cancello, const Contesto &contesto);
// One run of a key: its gate, then its rule or the procedure registered for it (not ok, with no
// message of its own, when the procedure reports a failure).
EsitoChiave EseguiChiave(const Chiave &chiave, const Contesto &contesto, Contatori &contatori);

// Registers the importer under its console name.
void Registra();

} // namespace recupero
