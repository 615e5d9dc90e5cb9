#pragma once
// The change rows that three groups of clients receive after a typed fixed-width record ("L" or
// "P") whose marker positions hold "*": a changed location and address (E), changed notes and dial
// digits (C), a reader's note (U) and a changed serial number (A).

#include "export/records/Record_Lettura.h"

#include <QStringList>

namespace esportazione {

// Whether the client gets change rows.
bool ConRigheVariazione(const QString &chiave);
// The rows to write right after `record`, in order; none for other clients or record types.
QStringList RigheVariazione(const QString &record, const RecordLettura &l, const QString &chiave, int appaltoId,
                            int enteId);

} // namespace esportazione
