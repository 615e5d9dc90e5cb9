#pragma once
// The per-user settings store of one application name: values addressed by section and key,
// matched without regard to case, kept in an INI file readable by its owner only.
//
// A change is a file write of the seam (WriteProbe.h, "SettingsStore"): the file is written whole
// and put in place in one step, so a failed change leaves it as it was; the failure is reported
// (Failures.h), so the run that made it fails whether or not its caller reads the result.

#include "platform/Outcome.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QSettings;

namespace platform {

class SettingsStore {
public:
    struct Entry {
        QString section, key, value;
    };

    explicit SettingsStore(const QString &application);

    std::optional<QString> value(const QString &section, const QString &key) const;
    Outcome setValue(const QString &section, const QString &key, const QString &value);
    // Every entry in one write: all of them stored, or none.
    Outcome setValues(const QList<Entry> &entries);
    Outcome remove(const QString &section, const QString &key);

    QString fileName() const { return file_; }
    static QString fileFor(const QString &application);

private:
    Outcome change(const std::function<void(QSettings &)> &step);

    QString file_;
};

} // namespace platform
