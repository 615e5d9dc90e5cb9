#pragma once
// Three-file deliveries (service file, meter file, code-table file, optional reminder CSV) joined
// into one record per meter that the reader reads in the service file's place; the client's code
// tables brought up to date from the code-table file; and the locality and street codes of one
// client, looked up later by its finishing rule.

#include "import/prepare/Preelaborazione.h"

#include <functional>
#include <vector>

namespace importazione {

// The reloads of the in-memory code tables after the upkeep, in this order. A reload that answers
// false for an empty table counts as done (a branch without localities can still assemble).
struct RicaricheCodici {
    std::function<bool()> localita;
    std::function<bool()> cataloghi;
    std::function<bool()> locazioni;
    static RicaricheCodici Programma(); // the program's loaders
};

// Adds the codes of `sTabepsfile` that the client lacks (branch database), reloads the code
// tables, then writes service + meter (+ reminder fields) per meter into a prepared file that
// stands for `sServPSFile` in this run. The delivery files stay as delivered. False after the
// message of the failure.
bool CreaFileDaImportare(const QString &sServPSFile, const QString &sTabepsfile, const QString &sContPsFile,
                         const QString &sPreavvisiFile, const ContrattoConsegna &contratto,
                         ConsegnePreparate &preparati, const RicaricheCodici &ricariche = RicaricheCodici::Programma(),
                         const Progresso &progresso = {});

// The same for a contract of the contract table (the `appalto_id` of the service file's grid row);
// an id outside 0 to 200 is a failure with the assembly's message.
bool CreaFileDaImportare(const QString &sServPSFile, const QString &sTabepsfile, const QString &sContPsFile,
                         const QString &sPreavvisiFile, int appaltoId, ConsegnePreparate &preparati);

// The locality and street codes of the last code-table file read (kept while the program runs).
struct LocalitaXev {
    QString area, codice, vuoto, descrizione;
};
struct ViaXev {
    QString area, codice, localita, descrizione;
};
struct TabelleXev {
    std::vector<LocalitaXev> localita;
    std::vector<ViaXev> vie;
};
TabelleXev &CodiciXev();

// Loads the codes of `percorso_file` + "tabeps.txt" and, with `appaia`, pairs each line of
// "servps.txt" with the next line of "contps.txt" (121 blanks when that file has ended) into a
// prepared file that stands for "servps.txt"; a service file already prepared in this run is
// not paired again. False after the
// message of any failure: then the service file is not to be read unpaired.
bool Identifica_ViaLoc_Verona(const QString &percorso_file, ConsegnePreparate &preparati, bool appaia = true);

// Descriptions of the codes; numeric codes match without their leading zeros. Empty when none.
QString RitornaLocalita_XEV(const QString &codaz, const QString &codloc);
QString RitornaVia_XEV(const QString &codaz, const QString &codvia, const QString &codloc);

} // namespace importazione
