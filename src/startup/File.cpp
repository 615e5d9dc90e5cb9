#include "startup/File.h"

#include <QDir>
#include <QFileInfo>

namespace File {

bool EsisteFile(const QString &percorso)
{
    if (percorso.trimmed().isEmpty())
        return false;
    const QFileInfo fi(percorso);
    const QString nome = fi.fileName();
    if (!nome.contains('*') && !nome.contains('?'))
        return fi.exists() && !fi.isDir();
    const QStringList trovati = fi.dir().entryList({nome}, QDir::Files | QDir::Hidden);
    return !trovati.isEmpty();
}

bool EsisteCartella(const QString &percorso)
{
    return !percorso.isEmpty() && QFileInfo::exists(percorso);
}

} // namespace File
