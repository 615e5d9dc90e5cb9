#pragma once
// The record of a disconnection job (the reading's `utente` "STACCO") that several clients receive
// in place of their own record, and the two change tests it shares with their record-type marks.

#include "export/records/Record_Lettura.h"

namespace esportazione::regole {

// A new address, place or house number.
bool VariazioneIndirizzo(const RecordLettura &l);
// New corrector digits or a new note about the meter.
bool VariazioneContatore(const RecordLettura &l);
// "P", the client's reference, reading, date, note code, time and the two change marks: 66
// characters when every part is there.
QString RecordDistacco(const RecordLettura &l);
// The same with the client's own two change tests.
QString RecordDistacco(const RecordLettura &l, bool variazioneIndirizzo, bool variazioneContatore);

} // namespace esportazione::regole
