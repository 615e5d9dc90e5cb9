#include "shared/files/File_Da_Parte.h"

#include "platform/Paths.h"

#include <QFileInfo>
#include <utility>

namespace Fuzioni {

FileDaParte::FileDaParte(QString percorso) : percorso_(std::move(percorso)) {}

QString FileDaParte::Tenuto() const
{
    return percorso_ + ".precedente";
}

bool FileDaParte::Recupera(QString &errore)
{
    if (!QFileInfo::exists(Tenuto()))
        return true;
    if (!platform::paths::replaceFile(Tenuto(), percorso_, &errore))
        return false;
    scritto_ = false;
    return true;
}

bool FileDaParte::MettiDaParte(QString &errore)
{
    if (!Recupera(errore))
        return false;
    // Only a file is set aside: a folder in its place stays, and the step cannot write there.
    const QFileInfo prima(percorso_);
    if (prima.exists() && !prima.isFile()) {
        errore = percorso_ + " non è un file";
        return false;
    }
    return scritto_ || !QFileInfo::exists(percorso_) || platform::paths::renameFile(percorso_, Tenuto(), &errore);
}

bool FileDaParte::Rimetti(QString &errore)
{
    if (QFileInfo::exists(Tenuto()))
        return Recupera(errore);
    if (scritto_ && QFileInfo::exists(percorso_) && !platform::paths::removeFile(percorso_, &errore))
        return false;
    scritto_ = false;
    return true;
}

bool FileDaParte::Conferma(QString &errore)
{
    scritto_ = false;
    return !QFileInfo::exists(Tenuto()) || platform::paths::removeFile(Tenuto(), &errore);
}

} // namespace Fuzioni
