#pragma once
// The installation settings held in memory, the logged-in user and the program's version.
// Every part of the program reads these copies; the settings loaders fill them at start-up.

#include <QString>

namespace main_prg {

inline const QString VersioneProgramma = QStringLiteral("1.0.135");
inline const QString DataVersioneProgramma = QStringLiteral("09/01/2023"); // dd/mm/yyyy

// Settings application name in use: "Zux 4", or "Zux 4 DB" when the settings live in `regedit`.
inline QString AppImpostazioni = QStringLiteral("Zux 4");
inline bool ImpostazioniDaDb = false;

// Folders (PERCORSI). DirPrg comes from the key `Dir`.
inline QString DirPrg;
inline QString &Dir = DirPrg; // key `Dir` of PERCORSI
inline QString DirIN;
inline QString DirOUT;
inline QString DirFOTO;
inline QString DirFtpFOTO;
inline QString DirScansioniCartoline;
inline QString DirQuery;     // DirPrg + "Query/"
inline QString DirQueriesIN; // DirIN + "QUERIES/"
inline QString FileLog;
inline QString FileLogSystem;

// PARAMETRI
inline QString Azienda;
inline QString Sede_id;
inline QString Sede_Alias;
inline QString Sede_Nome;
inline QString &Sede_nome = Sede_Nome;
inline QString id_macchina;
// The description of this workstation (`computer_descrizione` of `id_macchina`), kept by the
// configuration screen; the export writes it into some file names.
inline QString operatore;
inline QString SchemaId; // key `schema_id`
inline QString SchemaOrdine;
inline QString orientamento_foto;
inline QString ftp_host;
inline QString ftp_user;
inline QString ftp_password;
inline QString ftp_dir;
inline bool Debug = false;
inline QString Lavorazione_Limite_Inf_Per_Letturisti = QStringLiteral("0");
inline QString OUT_preferenze;
inline QString &PreferenzeSpedizione = OUT_preferenze; // the names the export uses for it
inline QString &PreferenzeOut = OUT_preferenze;
inline bool Mostra_Lavorazioni_Archiviate = false;
inline bool Mostra_Lavorazioni_Fatturate = false;
inline bool Mostra_solo_sostituzioni = false;
inline QString TIMER_PRODUZIONE_FILE_LETTURE;
inline int RICORDA_TIPO_GRIGLIA = 0;

// Name of the readings table in use ("letture", or "letture_archivio" for archived work orders).
inline QString TabellaLetture = QStringLiteral("letture");

// Current work order: its number, its id, its name and its contract id, as texts.
inline QString LavorazioneCorrente;
inline QString IdLavorazioneCorrente;
inline QString NomeLavorazioneCorrente;
inline QString AppaltoCorrente;

// Logged-in user.
struct Permessi {
    bool importa = false;
    bool carichi = false;
    bool edita = false;
    bool esporta = false;
    bool Letturisti = false;
    bool fatturazioni = false;
    bool controlli = false;
    bool amministratore = false;
    bool STORICO = false;
    bool funzioni_speciali = false;
    QString Enti; // the clients the user may work on, as stored
};

inline int ModalitaAccesso = 0; // 0 no login, 1 password only, 2 user name and password
inline int IdUtilizzatore = 0;
inline QString NomeUtilizzatore;
inline Permessi PermessiUtilizzatore;
// The logged-in user's client list as stored (client ids joined by ","); empty: every client.
inline QString &EntiUtilizzatore = PermessiUtilizzatore.Enti;
inline QString &ElencoEntiUtente = PermessiUtilizzatore.Enti;

// Set when the developer marker file exists.
inline bool MarcatoreSviluppatore = false;

} // namespace main_prg
