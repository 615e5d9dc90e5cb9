#include "platform/SettingsStore.h"

#include "platform/Failures.h"
#include "platform/Paths.h"
#include "platform/WriteProbe.h"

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

Outcome SettingsStore::setValue(const QString &section, const QString &key, const QString &value)
{
    return setValues({{section, key, value}});
}

Outcome SettingsStore::setValues(const QList<Entry> &entries)
{
    return change([&](QSettings &s) {
        for (const Entry &e : entries)
            s.setValue(address(e.section, e.key), e.value);
    });
}

Outcome SettingsStore::remove(const QString &section, const QString &key)
{
    return change([&](QSettings &s) { s.remove(address(section, key)); });
}

Outcome SettingsStore::change(const std::function<void(QSettings &)> &step)
{
    const auto failed = [this](const QString &why) {
        failures::report("impossibile scrivere " + file_ + " [ " + why + " ]");
        return false;
    };
    // QSettings writes the whole file beside it and renames it into place, under its lock.
    if (writeprobe::fails(file_, "SettingsStore"))
        return failed(QString::fromLatin1(writeprobe::FailureText));
    if (!paths::makePrivateDir(QFileInfo(file_).absolutePath()))
        return failed("cartella non creata");
    {
        QSettings s(file_, QSettings::IniFormat);
        step(s);
        s.sync();
        if (s.status() != QSettings::NoError)
            return failed("il file non si scrive");
    }
    // A change that left nothing to keep (a key removed from no file) writes no file.
    return !QFileInfo::exists(file_) || paths::makePrivateFile(file_) || failed("permessi non impostati");
}

} // namespace platform
