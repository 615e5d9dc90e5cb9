#pragma once
// An import run leaves a small mark in the import folder while it lasts, so that a program killed in
// the middle leaves nothing half-done: the next start (or the next import) finds the mark and either
// undoes the run (no work order created by it, no file row, no staged row) or, when its readings were
// already copied, finishes it (files archived, true counts). The mark names the run's own rows by
// their ids, each before its row is committed: other workstations importing into the same work
// order at the same time are never touched. A mark whose undoing or finishing failed (the database
// server away) stays for the next start.

#include "platform/Outcome.h"

#include <QList>
#include <QString>
#include <functional>

namespace importazione {

// A delivered file of the run, as the archive needs it.
struct ConsegnaInCorso {
    QString cartella, nome, cliente, preparato;
};

struct ImportazioneInCorso {
    QString nomeLavorazione; // a new work order's name
    bool nuova = false;      // the work order is the run's own: undone with it
    QString lavorazioneId;
    qint32 numero = 0;
    QList<qint32> file;          // the imported-file rows (`caricofile_id`) of the run
    QString staging;             // the staging table of the run
    bool tabellaPropria = false; // a table of this run alone
    QList<ConsegnaInCorso> consegne;
};

// The mark of this workstation's run ("" when the import folder is not set).
QString FileImportazioneInCorso();
// Writes the mark atomically; false when it cannot be written.
bool SegnaImportazioneInCorso(const ImportazioneInCorso &corsa);
void TogliImportazioneInCorso();
// The mark of a run that has made nothing yet.
ImportazioneInCorso NuovaImportazioneInCorso(const QString &nomeLavorazione);

// Undoes or finishes what a run that died left behind; true when there was such a run. `descrizione`
// receives the log line written. When a statement fails the mark stays (ImportazioneInSospeso).
bool RipristinaImportazioneInterrotta(QString *descrizione = nullptr);
// A mark of this workstation is there: a run died, or its undoing or finishing could not be done.
bool ImportazioneInSospeso();

// Zips a delivered file (and its companions) into the folder's "backup/" and removes it from the
// folder; false (logged) when the archive could not be made, and then the file stays.
platform::Outcome ArchiviaConsegna(const ConsegnaInCorso &c, qint32 numero);

// Told the name of each step of the run as it starts ("lettura", "staging", "finiture", "controllo"
// of the sequence numbers, "inserimento" into `letture`, "copia" once the rows are in, "conteggi",
// "archivio"): the import window's log, the benchmark's step times and the tests that stop a run there.
inline std::function<void(const char *)> PassoImportazione;
void Passo(const char *nome);

} // namespace importazione
