// The zip reader: every entry read under a limit, then everything extracted into a private folder,
// from which nothing may escape.
#include "Comune.h"
#include "platform/Zip.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    // The walk at the end takes any path other than the archive and the extraction folder as an
    // escape, so leftovers of an earlier input would raise a false alarm.
    fz::Svuota();
    const QString archivio = fz::Scrivi("a.zip", fz::Dati(data, size));
    platform::ZipReader r(archivio);
    r.setEntrySizeLimit(8 * 1024 * 1024);
    if (!r.open())
        return 0;
    for (const platform::ZipEntry &e : r.entries()) {
        if (e.isFolder || e.name.isEmpty())
            continue;
        if (auto dev = r.openEntry(e.name)) {
            // An empty read ends the loop, and the device must then agree that it is at its end.
            while (dev->read(64 * 1024).size() > 0) {
            }
            if (!dev->atEnd())
                fz::Violato("una voce letta fino in fondo non è finita");
        }
    }
    const QString dentro = fz::Cartella() + "/estratti";
    if (r.extractAll(dentro)) {
        const QString radice = QFileInfo(dentro).canonicalFilePath();
        // Hidden entries are included so that an escaped dot file is seen too.
        QDirIterator it(fz::Cartella(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = QFileInfo(it.next()).absoluteFilePath();
            // The added slash matters: "estratti2/x" begins with the folder's name but lies
            // outside it.
            if (p != archivio && p != dentro && !p.startsWith(dentro + '/'))
                fz::Violato("l'estrazione ha scritto fuori della sua cartella");
        }
        (void)radice;
    }
    return 0;
}
