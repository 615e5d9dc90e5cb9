#pragma once
// The service console's fixed values and files, as settings of section SERVIZIO of the workstation.

#include <QString>

namespace servizio {

QString Impostazione(const char *chiave, const QString &predefinito);
// A file of the program's data folder (the home folder when none is set).
QString FileDati(const QString &nome);

} // namespace servizio
