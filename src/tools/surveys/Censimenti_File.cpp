/*
 * Turns lists of values into encoded CSV text and puts it on disk through one whole-file write. A
 * failure comes back as text in `errore`, so that the caller decides how to show it.
 */
#include "tools/surveys/Censimenti_File.h"

#include "platform/Paths.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Campi.h"

namespace censimenti_prese {

QString RigaCsv(const QStringList &valori)
{
    return Fuzioni::RigaSeparata(valori, u';');
}

bool ScriviCsv(const QString &percorso, const QStringList &righe, QString &errore)
{
    QByteArray testo;
    for (const QString &r : righe)
        testo += importazione::AdAnsi(r) + "\r\n";
    if (!platform::paths::writeWholeFile(percorso, testo, "ScriviCsv")) {
        errore = "file non scritto: " + percorso;
        return false;
    }
    return true;
}

QString NomeDelGiorno(const QString &prefisso, const QDate &giorno)
{
    return prefisso + giorno.toString("yyyyMMdd") + ".csv";
}

QString Indirizzo(const QString &base, const QString &percorso)
{
    // Both sides lose their slashes before the join: "srv//" and "/a.php" give "srv/a.php".
    QString b = base.trimmed();
    while (b.endsWith('/'))
        b.chop(1);
    QString p = percorso;
    while (p.startsWith('/'))
        p.remove(0, 1);
    return b + "/" + p;
}

} // namespace censimenti_prese
