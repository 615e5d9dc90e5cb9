// The archive about to be uploaded: whatever the file holds, an accepted archive lists at least one
// file and no name that would land outside the folder it is extracted into; a refusal says why.
#include "Comune.h"
#include "platform/Zip.h"
#include "tools/service/Upload_Zip_Query.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    fz::Svuota();
    const QString archivio = fz::Scrivi("a.zip", fz::Dati(data, size));
    QStringList voci;
    QString errore;
    if (servizio::ControllaArchivioUpload(archivio, voci, errore)) {
        if (voci.isEmpty())
            fz::Violato("un archivio accettato senza file");
        for (const QString &v : voci)
            if (!platform::ZipReader::isSafeEntryName(v))
                fz::Violato("un archivio accettato con un nome che esce dalla cartella");
    } else if (errore.isEmpty()) {
        fz::Violato("un rifiuto senza motivo");
    }
    return 0;
}
