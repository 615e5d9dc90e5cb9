#pragma once
// A client's zip archive unpacked into a temporary folder of its own, removed with the object. An
// archive holding any entry that would land outside that folder (an absolute name, "..") is refused
// before anything is written, and so is one whose entries inflate beyond a sane size.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace file_ente {

class ArchivioEstratto {
public:
    // False, with `errore`, when the archive cannot be read or is refused.
    bool Estrai(const QString &archivio, QString &errore);
    QString Cartella() const;
    // The extracted files (paths) whose names match `modello` without regard to case, by name; the
    // files of sub-folders too.
    QStringList File(const QString &modello = QStringLiteral("*")) const;

    // The most one entry may inflate to.
    static constexpr qint64 LimiteVoce = qint64(512) * 1024 * 1024;

private:
    std::unique_ptr<QTemporaryDir> cartella_;
};

} // namespace file_ente
