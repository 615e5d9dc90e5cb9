#pragma once
// One installation follows each client file through its exchange folders (table flussi_file of the
// main database): once the file's result is written, its flow is marked as exported.

#include <QString>

namespace esportazione {

// Marks the one flow named `nomeFile` of the branch that was imported and whose detection and
// transfer carry a valid date and time; with no such flow, or more than one, nothing changes.
// False after a failed statement (the caller tells the user; the run goes on).
bool SegnaFlussoEsportato(const QString &nomeFile, const QString &sedeId);

} // namespace esportazione
