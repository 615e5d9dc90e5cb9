#pragma once
// The CREATE TABLE IF NOT EXISTS statements of the tables that the upgrade ladder adds.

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
// Main database.
extern const char *const Tracker;
extern const char *const Operazioni;
extern const char *const LetturistaMessaggi;
extern const char *const Messaggi;

} // namespace Versione_e_Aggiornamenti::Tabelle
