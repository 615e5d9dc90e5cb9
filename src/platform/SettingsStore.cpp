#include "platform/SettingsStore.h"

#include "platform/Paths.h"

#include <QFileInfo>
#include <QSettings>

namespace platform {

namespace {
QString address(const QString &section, const QString &key)
{
    // Lower case: the program writes some keys with other capitals than it reads them.
    return section.trimmed().toLower() + '/' + key.trimmed().toLower();
}
} // namespace

SettingsStore::SettingsStore(const QString &application) : file_(fileFor(application)) {}

QString SettingsStore::fileFor(const QString &application)
{
    QString name = application.trimmed();
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != ' ' && c != '-' && c != '_')
            c = '_';
    return paths::configDir() + '/' + name + ".ini";
}

std::optional<QString> SettingsStore::value(const QString &section, const QString &key) const
{
    QSettings s(file_, QSettings::IniFormat);
    QVariant v = s.value(address(section, key));
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

bool SettingsStore::setValue(const QString &section, const QString &key, const QString &value)
{
    if (!paths::makePrivateDir(QFileInfo(file_).absolutePath()))
        return false;
    {
        QSettings s(file_, QSettings::IniFormat);
        s.setValue(address(section, key), value);
        s.sync();
        if (s.status() != QSettings::NoError)
            return false;
    }
    return paths::makePrivateFile(file_);
}

bool SettingsStore::remove(const QString &section, const QString &key)
{
    QSettings s(file_, QSettings::IniFormat);
    s.remove(address(section, key));
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace platform
