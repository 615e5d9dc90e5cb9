#pragma once
// What the import window lists: the client files of every contract's import folder, the branch's
// imported work orders and the terminals; the line count of a client file; the installation's
// survey switch and, on one installation, the assignment and move of file flows.

#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace importazione {

// A row of the file grid.
struct FileDaImportare {
    qint16 appaltoId = 0;
    QString ente;      // the contract's client name
    QString fornitura; // first word of the supply description, upper case
    QString tipologia; // the rest after the first blank (the whole text when it has none)
    QString nomeFile;
    QString percorso; // the file's folder, without a closing separator
    QString totRecord = "...";
};

// The import folder of a contract: DirIN / client name / supply description. Throws
// interruzioni::Guasto for a contract without a folder of its own.
QString CartellaAppalto(qint16 appaltoId);
// The names of `cartella` that match `pattern` (patterns separated by ";"), letter case ignored, sorted.
QStringList FileDelPattern(const QString &cartella, const QString &pattern);
// Every contract's client files, contracts 1 to 200 in order. On installation "FRUSMALTE_GOOGLE" only
// files with exactly one flow waiting for import on this branch. A contract without a folder of its
// own (Fuzioni::CartellaAppalto) lists none: `rifiuti` gets why, one line per contract.
QList<FileDaImportare> ElencoFileImportazione(Fuzioni::Avanzamento *avanzamento = nullptr,
                                              QStringList *rifiuti = nullptr);
// The list items of the branch's imported work orders, newest first; false after a failed query.
bool ElencoLavorazioniImportate(QStringList &voci);
// The active readers' terminals: "number - name".
QStringList ElencoTerminali();

// The lines to import: by the contract's file kind, from the size and record length or by reading
// the file to its end; 0 when the file does not exist.
qint32 ContaRigheSuFileIN(qint16 appaltoId, const QString &percorso);

// Stores the installation's survey obligation; the flag changes only when the update went through.
bool ImpostaObbligoCensimenti(bool obbligo);

// Flow assignment to branch 4 of the file's waiting flows of this branch: the rows changed.
int AssegnaFlussoAllaSede4(const QString &nomeFile);
// Moves a file between its "Ripassi" and "Massive" folders (`versoMassive` from Ripassi); false after
// the message of the failed step.
bool SpostaFlusso(const QString &percorso, const QString &nomeFile, bool versoMassive);

} // namespace importazione
