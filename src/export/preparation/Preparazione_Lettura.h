#pragma once
// The reading's preparation before the layout is applied: an empty client record stops the run
// (except where an installation ships such readings), values typed for note codes move into the
// note text, and some clients get labels in front of it.

#include "export/records/Record_Lettura.h"

namespace esportazione {

// `chiave` is the upper-cased client name of the contract being shipped, `azienda` the
// installation code. Throws ArrestoEsportazione for an empty client record.
void OPERAZIONI_PRELIMINARI_SUL_RECORD_LETTURA(RecordLettura &lettura, const QString &chiave, const QString &azienda);

// True when the preparation changes no value of the client's readings (the note codes loaded for
// its client move no value into the note): it then only checks the client record.
bool PreparazioneSoloControllo(const QString &chiave);

} // namespace esportazione
