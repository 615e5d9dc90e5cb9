#include "shared/files/Rinomine.h"

#include "platform/Paths.h"

#include <QStringList>

namespace Fuzioni {

bool RinominaTutti(const QList<std::pair<QString, QString>> &coppie, QString &errore)
{
    for (qsizetype i = 0; i < coppie.size(); ++i) {
        QString perche;
        if (platform::paths::renameFile(coppie[i].first, coppie[i].second, &perche))
            continue;
        errore = coppie[i].first + " -> " + coppie[i].second + ": " + perche;
        QStringList rimaste;
        for (qsizetype j = i - 1; j >= 0; --j)
            if (!platform::paths::renameFile(coppie[j].second, coppie[j].first))
                rimaste << coppie[j].second;
        if (!rimaste.isEmpty())
            errore += "\nNon riportate al nome di prima: " + rimaste.join(", ");
        return false;
    }
    return true;
}

} // namespace Fuzioni
