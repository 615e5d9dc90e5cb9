#pragma once
// The program log: the daily file, the extra file, the system file and the user-action table.

#include <QDate>
#include <QString>
#include <functional>

namespace main_prg {

// The line as written to the log files: "HH:MM:SS..........: " + text + CR LF.
QString RigaLog(const QString &testo);
// Name of the support user whose sessions are logged (a setting, "TAVREK" by default).
QString UtenteSupporto();
bool LogAttivo(); // the daily and extra logs are written now

void ScriviLog(const QString &testo);
// The outside tools' own texts of a failure (libcurl, LibreOffice, the database driver) go to the
// program log (platform/ToolLog.h); the program and the tests call it once, at their start.
void CollegaLogStrumenti();
void ScriviLogExtra(const QString &testo);
void ScriviLogSystem(const QString &testo);
void ScriviLogUtilizzatore(const QString &azione, const QString &testo, const QString &lavorazione_progressivo);

// A line of the start-up: shown on the splash window while it runs, and logged.
void LogAvvio(const QString &testo);
// The splash window registers where its lines go (nullptr when it closes).
void ImpostaDestinazioneLogAvvio(std::function<void(const QString &)> destinazione);

// Creates the log folder, readable by its owner only; false when it cannot be made.
bool CreaCartellaLog(const QString &cartella);

// Date part of the log file names for a day: "YYYY-MM-DD_".
QString DataNomeLog(const QDate &giorno);
// Names today's log file after the branch in `Sede_Nome` and the workstation (`DirPrg` set); the
// lines that waited for it are written first.
void NominaFileLog();
// The branch the settings give before the start reads the branch table, when none was ever stored.
inline const QString SedePredefinita = QStringLiteral("Vavivu Durezuvoro");
// True when a stored branch name is a branch's own (not empty, not the built-in one).
bool SedeNotaPerIlLog(const QString &sedeMemorizzata);
// Until the branch is known the daily log has no name: its lines wait in memory for NominaFileLog,
// so that no file is named after a branch that is not the workstation's.
void RinviaFileLog();
// At the end of the program: lines still waiting (the branch never became known) go to the system
// log, whose name has no branch.
void ScriviLogInAttesa();

} // namespace main_prg
