/*
 * Notes are matched to readings by PDR in memory, written to the database, and tied to a move of
 * the source file. The order matters from end to end: backup folder, file read, locked load,
 * changes, Scrivi, move, commit. The file thus stays where it was until the notes have been
 * written inside the open transaction. The log entry comes after the commit and records just the
 * runs that took effect.
 */
#include "import/sidefiles/Note_File_Ente.h"

#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Letture_Lavorazione.h"
#include "platform/Paths.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace file_ente {

namespace {

const QString Contesto = QStringLiteral("nell'acquisizione delle note da file ente");

EsitoFile errore(const QString &descrizione)
{
    return EsitoFile::Rifiuto("#", "Errore", "Errore in acquisizione note file ente [ " + descrizione + " ]");
}

} // namespace

QString NomeBackupNote(const QString &file, const QString &lavorazione, const QDateTime &quando)
{
    const QFileInfo f(file);
    return f.dir().filePath("backup/LAV_" + lavorazione + "_" + quando.toString("yyyyMMdd_HHmmss") + "_" +
                            f.fileName());
}

EsitoFile NoteDaFileEnte(const Lavorazione &lav, const QString &file, const QDateTime &quando)
{
    // The backup folder first: a move that can only fail after the notes are written reports a
    // failure for a file that was applied.
    const QString backup = NomeBackupNote(file, lav.numero, quando);
    if (!QDir().mkpath(QFileInfo(backup).path()))
        return errore("impossibile creare la cartella " + QDir::toNativeSeparators(QFileInfo(backup).path()));
    // The text is not held in a local named errore, which would hide the function of that name
    // called by the returns below.
    QString testo;
    const auto righe = LeggiRighe(file, testo);
    if (!righe)
        return errore(testo);
    MySql::Transazione t(1);
    LettureLavorazione l;
    if (!t.Ok() || !l.Carica(Per::Numero, lav.numero, {"pdr", "note"}, Contesto))
        return errore(MySql::UltimoErrore);
    EsitoFile esito;
    for (const QString &riga : *righe) {
        ++esito.lette;
        // Positions count from 1: 9 characters from 4 end at 12, and the note starts at 13 and
        // ends at 72 (13 + 60 - 1), so the two fields touch without overlapping.
        const QString pdr = CampoFisso(riga, 4, 9);
        const QString nota = Fuzioni::Trim(CampoFisso(riga, 13, 60));
        const auto codice = Fuzioni::IsNumeric(pdr) ? CodiceNumerico(pdr) : std::nullopt;
        if (nota.isEmpty() || !codice) {
            ++esito.scartate;
            continue;
        }
        const QList<int> letture = l.PerNumero("pdr", *codice);
        // The note replaces what the reading held, so of two lines with the same PDR the later one
        // stays.
        for (int i : letture)
            l.Imposta(i, "note", nota);
        esito.Abbina(int(letture.size()));
    }
    if (!l.Scrivi(Contesto))
        return errore(MySql::UltimoErrore);
    // The file moves before the commit and comes back if the commit fails: notes and move together.
    if (!platform::paths::renameFile(file, backup))
        return errore("impossibile spostare il file in " + QDir::toNativeSeparators(backup));
    if (!t.Commit()) {
        (void)platform::paths::renameFile(backup, file);
        return errore(MySql::UltimoErrore);
    }
    esito.conteggio = esito.modificate;
    esito.rapporto << Messaggio{"", "Acquisizione note", "Processo concluso con successo"};
    LogUtente("Acquisisci note da file dell'ente per la lav. " + lav.numero, lav.numero);
    return esito;
}

} // namespace file_ente
