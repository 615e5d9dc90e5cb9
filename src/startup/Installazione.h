#pragma once
// The installation's deployment settings: values that belong to an installation rather than to a
// workstation's settings store (fixed connections, accounts of the side databases, the support
// user). Kept in `installazione.ini` in the settings folder, readable by its owner only; never logged.

#include <QString>

namespace main_prg {

QString FileInstallazione();
QString ValoreInstallazione(const QString &sezione, const QString &chiave, const QString &predefinito = {});
bool SalvaValoreInstallazione(const QString &sezione, const QString &chiave, const QString &valore);

} // namespace main_prg
