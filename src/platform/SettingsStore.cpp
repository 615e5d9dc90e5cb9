#include "platform/SettingsStore.h"

#include "platform/Failures.h"
#include "platform/Paths.h"
#include "platform/WriteProbe.h"

#include <QFile>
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
    // One write, named by the store, whatever steps it takes to put the file in place.
    const writeprobe::Writer writer(file_, "SettingsStore");
    const auto failed = [this](const QString &why) {
        failures::report("impossibile scrivere " + file_ + " [ " + why + " ]");
        return false;
    };
    if (!paths::makePrivateDir(QFileInfo(file_).absolutePath()))
        return failed("cartella non creata");
    const QString temp = paths::temporaryBeside(file_);
    if (QFile::exists(file_)) {
        QFile source(file_);
        if (!source.copy(temp)) {
            QFile::remove(temp);
            return failed(source.errorString());
        }
    }
    {
        QSettings s(temp, QSettings::IniFormat);
        step(s);
        s.sync();
        if (s.status() != QSettings::NoError) {
            QFile::remove(temp);
            return failed("il file non si scrive");
        }
    }
    // A removal from a store not written yet leaves nothing to put in place.
    if (!QFile::exists(temp))
        return true;
    if (!paths::makePrivateFile(temp)) {
        QFile::remove(temp);
        return failed("permessi non impostati");
    }
    if (!paths::replaceFile(temp, file_)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

} // namespace platform
