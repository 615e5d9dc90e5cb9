#include "startup/Installazione.h"

#include "platform/Paths.h"

#include <QFileInfo>
#include <QSettings>

namespace main_prg {

QString FileInstallazione()
{
    return platform::paths::configDir() + "/installazione.ini";
}

QString ValoreInstallazione(const QString &sezione, const QString &chiave, const QString &predefinito)
{
    QSettings s(FileInstallazione(), QSettings::IniFormat);
    return s.value(sezione.toLower() + '/' + chiave.toLower(), predefinito).toString();
}

bool SalvaValoreInstallazione(const QString &sezione, const QString &chiave, const QString &valore)
{
    const QString file = FileInstallazione();
    if (!platform::paths::makePrivateDir(QFileInfo(file).absolutePath()))
        return false;
    {
        QSettings s(file, QSettings::IniFormat);
        s.setValue(sezione.toLower() + '/' + chiave.toLower(), valore);
        s.sync();
        if (s.status() != QSettings::NoError)
            return false;
    }
    return platform::paths::makePrivateFile(file);
}

} // namespace main_prg
