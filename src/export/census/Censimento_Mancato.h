#pragma once
// The survey values a work order asked the readers for and a reading still lacks, checked before
// the reading ships: a file with such a reading must not be sent to the client.

#include "export/records/Record_Lettura.h"
#include "shared/workorders/Fuzioni_Censimenti.h"

#include <QString>

namespace esportazione {

// The reading rule of the survey string lives with the string, beside the editor that writes it.
using Fuzioni::IsCampoRichiestoPerFornitura;
// The self-reading flag of a note code of the loaded catalogue (every entry is searched).
bool getFlagAutoLetturaSegnalazione(const QString &codice);
bool IsAutoletturaDaSegnalazioni(const RecordLettura &l);
// A surveyed value that counts as not surveyed (a number holding 999 or 0, a text not starting 1-9).
bool IsValoreCensimentoMancante(const QString &valore);
// The label of the last requested survey item the reading lacks, empty when none. `maschera` is
// the work order's survey mask (padded to 100 characters here).
QString GET_CENSIMENTO_MANCATO(const RecordLettura &l, const QString &maschera, const QString &azienda);

} // namespace esportazione
