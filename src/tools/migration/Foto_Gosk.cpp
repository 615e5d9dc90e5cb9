/*
 * Builds the full list of folder renames first, then hands it over in one call, so the checks all
 * see the folders as they were before the run.
 */
#include "tools/migration/Foto_Gosk.h"

#include "shared/files/Rinomine.h"

#include <QDir>
#include <QFileInfo>

namespace migrazione {

QString CartellaLavGosk(int numero)
{
    return "lav_" + QString::number(numero).rightJustified(6, '0');
}

EsitoRinominaGosk RinominaFotoGosk(const QString &base, int primo, int ultimo, int scarto)
{
    EsitoRinominaGosk e;
    QDir cartella(base);
    QList<std::pair<QString, QString>> coppie;
    // With the default arguments the new numbers start at 10126, beyond the last old one, 1450, so
    // no new name is also an old one.
    for (int n = primo; n <= ultimo; ++n) {
        const QString vecchio = CartellaLavGosk(n), nuovo = CartellaLavGosk(n + scarto);
        // Numbers without a folder are passed over and not listed.
        if (!QFileInfo(cartella.filePath(vecchio)).isDir())
            continue;
        // rename() would replace an empty folder of the new name: never overwrite.
        if (QFileInfo::exists(cartella.filePath(nuovo)))
            e.saltate << vecchio + " -> " + nuovo + ": esiste già";
        else
            coppie.append({cartella.filePath(vecchio), cartella.filePath(nuovo)});
    }
    if (Fuzioni::RinominaTutti(coppie, e.errore))
        e.rinominate = int(coppie.size());
    return e;
}

} // namespace migrazione
