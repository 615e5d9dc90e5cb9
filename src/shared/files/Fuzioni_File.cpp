#include "shared/files/Fuzioni_File.h"

#include "platform/Paths.h"
#include "platform/WriteProbe.h"
#include "platform/Zip.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Log.h"

#include <QFileInfo>
#include <QSaveFile>

namespace Fuzioni {

bool EsisteCartella(const QString &percorso)
{
    if (percorso.isEmpty())
        return false;
    return QFileInfo::exists(percorso);
}

QString NomeCartellaSicuro(const QString &nome)
{
    static const QString vietati = QStringLiteral("/\\<>:\"|?*");
    // One form for the accents: the same name typed on two systems gives one folder.
    QString out = Trim(nome).normalized(QString::NormalizationForm_C);
    for (QChar &c : out) {
        if (c.unicode() < 32 || c.unicode() == 127 || vietati.contains(c))
            c = '_';
    }
    bool soloPunti = true;
    for (QChar c : out)
        soloPunti = soloPunti && c == '.';
    if (soloPunti)
        out.fill('_');
    return out;
}

QString PercorsoSicuro(const QString &base, const QStringList &nomi)
{
    QString out = base;
    for (const QString &n : nomi) {
        if (!out.isEmpty() && !out.endsWith('/') && !out.endsWith('\\'))
            out += '/';
        out += NomeCartellaSicuro(n);
    }
    return out;
}

platform::Outcome CreaZip(const QString &sorgente, const QString &destinazione)
{
    return CreaZip(sorgente.contains(',') ? sorgente.split(',').mid(0, 2) : QStringList{sorgente}, destinazione);
}

platform::Outcome CreaZip(const QStringList &sorgenti, const QString &destinazione)
{
    const platform::writeprobe::Writer scrittore(destinazione, "CreaZip");
    platform::ZipWriter zip(destinazione);
    zip.setStoreFolderNames(false);
    bool ok = !sorgenti.isEmpty();
    for (const QString &f : sorgenti)
        ok = zip.addFile(f) && ok;
    if (ok && zip.write())
        return true;
    main_prg::ScriviLog("### Errore nel generare il ZIP del file sorgente=" + sorgenti.join(',') +
                        "   destinazione=" + destinazione);
    return false;
}

platform::Outcome ConfermaSalvataggio(QSaveFile &f)
{
    return platform::paths::commitSaveFile(f, "ConfermaSalvataggio");
}

} // namespace Fuzioni
