#include "shared/files/Rinomine.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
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

CartellaDiPosa::CartellaDiPosa(const QString &cartella, const QString &nome)
    : percorso_(QDir(cartella).filePath(
          "." + nome + "." + QString::number(QCoreApplication::applicationPid()) + "_" +
          QString::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0') + ".partial"))
{
    // mkdir refuses a folder already there: another run's, never this one's to empty.
    ok_ = QDir().mkdir(percorso_);
    if (!ok_)
        percorso_.clear();
}

CartellaDiPosa::~CartellaDiPosa()
{
    if (ok_)
        QDir(percorso_).removeRecursively();
}

} // namespace Fuzioni
