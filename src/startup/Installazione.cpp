#include "startup/Installazione.h"

#include "platform/SettingsStore.h"

namespace main_prg {

namespace {
// The installation's file is a settings store of its own: written whole, owner-only, its writes
// failed and reported as every settings write is.
platform::SettingsStore store()
{
    return platform::SettingsStore(QStringLiteral("installazione"));
}
} // namespace

QString FileInstallazione()
{
    return platform::SettingsStore::fileFor(QStringLiteral("installazione"));
}

QString ValoreInstallazione(const QString &sezione, const QString &chiave, const QString &predefinito)
{
    return store().value(sezione, chiave).value_or(predefinito);
}

bool SalvaValoreInstallazione(const QString &sezione, const QString &chiave, const QString &valore)
{
    return store().setValue(sezione, chiave, valore);
}

} // namespace main_prg
