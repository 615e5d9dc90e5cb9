/*
 * Creates the options file when it is missing, then reads its first line back; failures show a
 * message and return an empty string, which an empty first line gives too.
 */
#include "export/run/Opzioni_Spedizione.h"

#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFile>

namespace esportazione {

namespace {

QString errore(const QString &percorso, const QString &descrizione)
{
    main_prg::MostraMessaggio("#", "Errore",
                              "Errore nel recuperare le Opzioni di Spedizione dal file " + percorso + "\r\n[ " +
                                  descrizione + " ]\r\nContattare l'assistenza");
    return {};
}

} // namespace

QString LeggiOpzioniSpedizione(const QString &dirPrg)
{
    const QString percorso = QDir(dirPrg).filePath(QStringLiteral("OpzioniSpe.ini"));
    QFile f(percorso);
    if (!f.exists()) {
        // NewOnly refuses a file that appeared since the check instead of overwriting it; 20 zeros
        // plus CR LF make the 22 bytes expected.
        if (!f.open(QIODevice::NewOnly) || f.write(QByteArray(20, '0') + "\r\n") != 22)
            return errore(percorso, f.errorString());
        f.close();
    }
    if (!f.open(QIODevice::ReadOnly))
        return errore(percorso, f.errorString());
    if (f.atEnd())
        return errore(percorso, QStringLiteral("il file è vuoto"));
    QByteArray riga = f.readLine();
    // The file is opened without text translation, so a CR LF ending leaves two characters to
    // strip.
    while (riga.endsWith('\n') || riga.endsWith('\r'))
        riga.chop(1);
    return QString::fromLatin1(riga);
}

} // namespace esportazione
