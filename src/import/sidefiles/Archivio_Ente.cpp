/*
 * Unpacks an archive into a temporary folder that lives as long as the object, and lists the files
 * found there; after a failure no folder is kept.
 */
#include "import/sidefiles/Archivio_Ente.h"

#include "platform/Zip.h"

#include <QDir>
#include <QDirIterator>
#include <algorithm>

namespace file_ente {

bool ArchivioEstratto::Estrai(const QString &archivio, QString &errore)
{
    cartella_ = std::make_unique<QTemporaryDir>();
    if (!cartella_->isValid()) {
        // The text is taken before the reset, which destroys the folder object.
        errore = "impossibile creare la cartella temporanea: " + cartella_->errorString();
        cartella_.reset();
        return false;
    }
    platform::ZipReader zip(archivio);
    zip.setEntrySizeLimit(LimiteVoce);
    if (!zip.open() || !zip.extractAll(cartella_->path())) {
        errore = zip.errorString();
        cartella_.reset();
        return false;
    }
    return true;
}

QString ArchivioEstratto::Cartella() const
{
    return cartella_ ? cartella_->path() : QString();
}

QStringList ArchivioEstratto::File(const QString &modello) const
{
    QStringList out;
    if (!cartella_)
        return out;
    QDirIterator it(cartella_->path(), {modello}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    // The directory iterator promises no order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace file_ente
