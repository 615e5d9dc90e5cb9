#pragma once
// The settings store (application name, section, key) and the installation settings loaders.

#include <QList>
#include <QString>

namespace main_prg {

inline const QString AppWorkstation = QStringLiteral("Zux 4");
inline const QString AppDatabase = QStringLiteral("Zux 4 DB");

// Reads a setting; the default when the store holds none (or on any error).
QString LeggiImpostazione(const QString &app, const QString &sezione, const QString &chiave,
                          const QString &predefinito);
// Writes a setting, replacing the stored one. A failure is shown ("Errore scrittura ini") and fails
// the run under way; false then, and the stored value is left as it was.
bool SalvaImpostazione(const QString &app, const QString &sezione, const QString &chiave, const QString &valore);
// Several settings as one change: all of them stored, or none (the failure shown as SalvaImpostazione
// shows it).
struct Impostazione {
    QString sezione, chiave, valore;
};
bool SalvaImpostazioni(const QString &app, const QList<Impostazione> &valori);
// SalvaImpostazione for a caller that tells a failure in its own words (what stands and what not):
// `errore` says why, and the run under way fails all the same.
bool ScriviImpostazione(const QString &app, const QString &sezione, const QString &chiave, const QString &valore,
                        QString &errore);

// Loads the installation settings from the workstation's store into memory.
bool CaricaImpostazioni();
// Connects with the installation's fixed connection, logs the user in and loads that user's
// settings from the database.
bool CaricaImpostazioniDaDb();
// True when `verifica.txt` in the program folder names the installation that keeps its settings
// in the database (first line exactly that code).
bool VerificaNominaInstallazioneDb();
// The code `verifica.txt` must name.
inline const QString InstallazioneImpostazioniDb = QStringLiteral("SOMBREL_SPA");

} // namespace main_prg
