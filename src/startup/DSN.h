#pragma once
// The data sources of the main and the branch database, written for the workstation's user.

#include <QString>

namespace DSN {

// The attribute list of a target's data source, with the password left out ("pwd=" empty):
// "DSN=...", "user=...", "pwd=", "port=...", "server=...", "database=...".
QString AttributiPerLog(int target);
// Writes the data source of target 0 (main) or 1 (branch); any other target does nothing. False
// only when the branch is not valid or the data source cannot be written.
bool CreaDsn(int target);
// Writes the data source `nome` for `driver` from an attribute list of "key=value" entries each
// followed by a NUL. The password entry is never written: it is given only when connecting.
void CreaDsnDiSistema(const QString &nome, const QString &driver, const QString &attributi);

} // namespace DSN
