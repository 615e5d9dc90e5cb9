/*
 * Remembers, for the length of one run, whether the header lines are out and which paths hold
 * finished output of the single-file client. Accoda says yes only for a path that Scritta
 * registered, and Riprendi then copies the earlier records into the new output before further ones
 * follow.
 */
#include "export/output/Uscita_Unica.h"
#include "platform/Paths.h"
#include "platform/WriteProbe.h"

#include <QFile>

namespace esportazione {

namespace {

bool unica(const QString &chiave)
{
    return chiave == u"MELBUR";
}

} // namespace

bool UscitaUnicaRun::ScriveIntestazione(const QString &chiave)
{
    if (!unica(chiave))
        return true;
    if (intestazioneScritta_)
        return false;
    // Asking uses up the header: the first call answers true and later ones false, so ask once per
    // output file.
    intestazioneScritta_ = true;
    return true;
}

bool UscitaUnicaRun::Accoda(const QString &chiave, const QString &fornituraTipo, int tipoOut,
                            const QString &percorso) const
{
    // Spreadsheet and fixed-length outputs are never added to.
    if (tipoOut == 4 || tipoOut == 6 || tipoOut == 7 || tipoOut == 8)
        return false;
    return unica(chiave) && fornituraTipo.toUpper() == u"M" && scritte_.contains(percorso);
}

bool UscitaUnicaRun::Riprendi(const QString &percorso, QIODevice *uscita, QString &errore) const
{
    QFile prima(percorso);
    if (!prima.open(QIODevice::ReadOnly)) {
        errore = "Impossibile riaprire il file di uscita " + percorso + ": " + prima.errorString();
        return false;
    }
    const QByteArray righe = prima.readAll();
    // A write shorter than what was read counts as a failure, so earlier records are not lost
    // unnoticed.
    if (platform::writeprobe::write(*uscita, righe) != righe.size()) {
        errore = "Impossibile riportare le righe di " + percorso +
                 " nel nuovo file: " + platform::paths::writeError(*uscita);
        return false;
    }
    return true;
}

void UscitaUnicaRun::Scritta(const QString &chiave, const QString &percorso)
{
    if (unica(chiave))
        scritte_.insert(percorso);
}

} // namespace esportazione
