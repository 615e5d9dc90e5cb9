#pragma once
// The photo names of BOLVIN, also used by another client's routine.

#include "export/records/Record_Lettura.h"

namespace esportazione::regole {

// nome_comune_1.jpg,... one name per photo the reading has (photos 1 to 3).
QString Costruisci_nomi_foto_bolvin(const RecordLettura &l, const QString &nome_comune);

} // namespace esportazione::regole
