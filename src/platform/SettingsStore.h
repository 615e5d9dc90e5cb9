#pragma once
// The per-user settings store of one application name: values addressed by section and key,
// matched without regard to case, kept in an INI file readable by its owner only.

#include <QString>
#include <optional>

namespace platform {

class SettingsStore {
public:
    explicit SettingsStore(const QString &application);

    std::optional<QString> value(const QString &section, const QString &key) const;
    bool setValue(const QString &section, const QString &key, const QString &value);
    bool remove(const QString &section, const QString &key);

    QString fileName() const { return file_; }
    static QString fileFor(const QString &application);

private:
    QString file_;
};

} // namespace platform
