#pragma once
// The CREATE TABLE IF NOT EXISTS statements of the tables that the upgrade ladder adds, and the
// scripts that change the indexes of tables the base schema has.

namespace Versione_e_Aggiornamenti::Tabelle {

// Branch database.
extern const char *const LogScarichiFotoAPc;
extern const char *const CategorieCataloghi;
extern const char *const NuoviPdr;
extern const char *const Ripassi;
extern const char *const FotoRipassi;
extern const char *const LettureAttivita;
extern const char *const EsitoPreavvisi;
extern const char *const ErroriPreavvisi;
extern const char *const FotoRipassiNuova;
// The readings an export run has taken from state LET, by the run's claim: they count as SEL for
// every reader while the run writes its file, without a rewrite of `stato` in letture's indexes.
extern const char *const LettureInSpedizione;
// Main database.
extern const char *const Tracker;
extern const char *const Operazioni;
extern const char *const LetturistaMessaggi;
extern const char *const Messaggi;

// `letture`'s client lookups without `stato`, which no statement reads through them and every state
// change pays for. `terminale_stato` (the readers' counts by terminal) stays.
extern const char *const IndiciStatoLetture;
// The main window's town and street filters match anywhere in the text, so the server reads every
// reading of the work order: through this narrow index rather than the rows or the wide address
// index. No `stato` in it: state changes do not pay for it.
extern const char *const IndiciFiltriLetture;

// `letture`'s index on the state alone, which every state change pays for and no statement reads
// since the periodic file keeps its own pass of the readings it marks; the serial index by which
// that file's marking finds its copies in `spedizione_letture`.
extern const char *const IndiciSpedizioni;

// A file's readings by the file alone, without `stato`: the export's rewrite of the state of a
// whole file no longer moves its entries. The export's statements on a file's readings in some
// states read through it or through the work order's indexes of the states.
extern const char *const IndiciSenzaStato;

// An export writes and deletes one claim a reading: every index on the claims costs every run, and
// these two served only a failed run's return of its readings and the counts shown during a run.
extern const char *const IndiciPreseRidotti;

// What the periodic file's copies of the readings keep beside the columns: the time of a copy's last
// change by any other statement (none while it is as the marking wrote it), and in spedizione_letture
// the id of the spedizione_bruv copy written with it, so that a later marking compares the columns of
// one copy table only. They come right after `id`: the columns `spedizione_letture` shares with
// `letture` keep their order as the ladder adds more.
struct ColonnaCopie {
    const char *tabella, *campo, *definizione;
};
inline constexpr ColonnaCopie ColonneCopie[] = {
    {"spedizione_bruv", "modificata", "timestamp(6) NULL DEFAULT NULL ON UPDATE current_timestamp(6) AFTER `id`"},
    {"spedizione_letture", "copia_bruv", "int(10) unsigned DEFAULT NULL AFTER `id`"},
    {"spedizione_letture", "modificata",
     "timestamp(6) NULL DEFAULT NULL ON UPDATE current_timestamp(6) AFTER `copia_bruv`"}};

// The ladder's scripts that change `letture`'s indexes, in the ladder's order: a table made without
// the ladder (a benchmark's) gets the same indexes by running them.
inline constexpr const char *const *IndiciLettureDellaScala[] = {&IndiciStatoLetture, &IndiciFiltriLetture,
                                                                 &IndiciSpedizioni, &IndiciSenzaStato};

} // namespace Versione_e_Aggiornamenti::Tabelle
