#pragma once
// A grid saved as text: the cells of a row joined by a separator, one line per row ending in CR LF,
// in the code page of the clients' text files. An earlier file of the same name is replaced.

#include "export/Griglia_Xls.h"

#include <QString>
#include <QStringList>

namespace esportazione {

bool SalvaTestoGriglia(const GrigliaXls &g, const QString &percorso, const QString &separatore, QString *errore);

// Lines written as they are, each ending in CR LF; an earlier file of the same name is replaced.
bool ScriviRigheAnsi(const QString &percorso, const QStringList &righe, QString *errore);

} // namespace esportazione
