#pragma once
// Readings that the terminal app logged but that never reached the readings table: each log file of
// a folder becomes a file of update statements, one per usable record, that touch only readings not
// yet read, selected or shipped. Nothing is run here.

#include <QString>
#include <QStringList>
#include <functional>

namespace servizio {

enum class FormaLog {
    Righe,  // line-format records ("Reading to be executed = lettura_id ... */* ...")
    Upload, // upload records ({"Rilevazioni":[{ ... "mActivities":[{)
};

// The statements of one log line's records, in their order; `progressivo` is the one work order
// accepted. False with `errore` when an upload record lacks a key (the command then stops).
bool IstruzioniDaRigaLog(FormaLog forma, const QString &riga, const QString &progressivo, QStringList &istruzioni,
                         QString &errore);
// A log file's text split into its lines: a carriage return ends one, with or without a line feed.
QStringList RigheLog(const QString &testo);

struct ParametriRecuperoLog {
    FormaLog forma = FormaLog::Righe;
    QString cartella;    // the log files; their statements go to its subfolder "update"
    QString progressivo; // "741" or "3106"
    int massimoFile = 5000;
    std::function<void(const QString &)> stato; // "FLUSSO LETTO :  <file>"
};

// The command's fixed values for each form, as this workstation's settings give them.
ParametriRecuperoLog ParametriRecuperoImpostati(FormaLog forma);

struct EsitoRecuperoLog {
    bool eseguito = false; // reached "Finito!"
    int file = 0, istruzioni = 0;
};

// Every log file of the folder, in the order the file system lists them; ends with "Finito!" or,
// at the first error, with "Errore: <n>  <description>" (the files handled before it stay).
EsitoRecuperoLog RecuperaLettureDaLog(const ParametriRecuperoLog &p);

} // namespace servizio
