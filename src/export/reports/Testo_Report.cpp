/*
 * Gives the side-file steps their text output, deletion, clock and error reporting. Writing and
 * deleting throw ErroreReport with the path in native form, whereas the two error-box functions
 * show the message and mark the run, leaving the caller to carry on.
 */
#include "export/reports/Testo_Report.h"

#include "platform/Paths.h"
#include "shared/files/TestoAnsi.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace esportazione {

void ScriviRigheAnsi(const QString &percorso, const QStringList &righe)
{
    // The whole text is gathered in memory and written in one call; an empty list gives an empty
    // file.
    QByteArray testo;
    for (const QString &r : righe)
        testo += importazione::AdAnsi(r) + "\r\n";
    // In place only when every byte reached the disk, as every other file of a delivery.
    if (QString perche; !platform::paths::writeWholeFile(percorso, testo, "ScriviRigheAnsi", &perche))
        throw ErroreReport("impossibile scrivere il file " + QDir::toNativeSeparators(percorso) + ": " + perche);
}

void EliminaSeEsiste(const QString &percorso)
{
    // A missing path or a folder is passed over silently.
    if (QFileInfo(percorso).isFile() && !QFile::remove(percorso))
        throw ErroreReport("impossibile eliminare il file " + QDir::toNativeSeparators(percorso));
}

QString TimbroAdesso(const QString &modello)
{
    return QDateTime::currentDateTime().toString(modello);
}

void SegnalaErroreReport(const QString &testo)
{
    main_prg::MostraMessaggio(QStringLiteral("#"), QStringLiteral("Errore"), testo);
    main_prg::SegnalaPassoFallito(testo);
}

void ErroreFunzioneReport(const QString &funzione, const QString &descrizione)
{
    SegnalaErroreReport("Errore nella funzione " + funzione + " [ " + descrizione + " ]");
}

} // namespace esportazione
