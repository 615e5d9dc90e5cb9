#pragma once
// What the side files of a result file share: text files of CR LF lines in the Windows code page
// (an existing file of the name replaced), the deletion before a write, and the error box of a
// side-file step, after which the export goes on.

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace esportazione {

// A side file that could not be written, deleted or named.
struct ErroreReport : std::runtime_error {
    explicit ErroreReport(const QString &testo) : std::runtime_error(testo.toStdString()) {}
};

// Writes the lines, each ending in CR LF, in the Windows code page; throws ErroreReport.
void ScriviRigheAnsi(const QString &percorso, const QStringList &righe);
// Deletes the file when there is one; throws ErroreReport when it stays.
void EliminaSeEsiste(const QString &percorso);
// The clock as a Qt pattern, read when a name is formed.
QString TimbroAdesso(const QString &modello);
// The error box of a side-file step: "Errore nella funzione <funzione> [ <descrizione> ]". Inside a
// run it marks the run, whose closing then names the step instead of claiming success.
void ErroreFunzioneReport(const QString &funzione, const QString &descrizione);
// The same for a step whose box has words of its own (`testo`).
void SegnalaErroreReport(const QString &testo);

} // namespace esportazione
