#pragma once
// Program and schema versions, the column and table changes, and the schema upgrade ladder that
// brings the main and branch databases to the program's version at start-up.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace Versione_e_Aggiornamenti {

// ---- versions -----------------------------------------------------------------------------------

// The version values are fixed when the program is built (main_prg::VersioneProgramma,
// main_prg::DataVersioneProgramma); kept for the start-up's first step.
void ImpostaVersione();

// The numeric form in which versions are compared: first x 1,000,000 + first x 1,000 + third, as
// decimal text ("1.0.79" -> "1001079"; the middle part does not count). Empty for a text with fewer
// than three parts.
QString VersioneNumerica(const QString &versione);
// True when version a is older than version b (numeric forms compared as numbers). A malformed
// version is never older nor newer: false.
bool VersionePrecedente(const QString &a, const QString &b);

enum class StatoVersione {
    Letta,     // `versione` holds the stored text (which may still be empty or malformed)
    SenzaRiga, // the `system` table has no row
    NonLetta,  // the query failed (message shown)
};
// Reads `system`.`versione_db_web` on the main database.
StatoVersione LeggiVersioneDb(QString &versione);
// The stored version; "1.0.0" when `system` has no row, "" when it could not be read.
QString LeggiVersioneDbWeb();

// ---- column and table changes ----------------------------------------------------------------------

// Column changes go through the back end's statement page instead of the program's own
// connection (setting PARAMETRI/aggiornamenti_da_pagina_web = "1"; off by default, since the page
// takes the database account in its query string).
inline bool ColonneDaPaginaWeb = false;
void CaricaOpzioniAggiornamento();

// The progress line of the splash window while the ladder runs; the window registers where it goes.
void MostraAggiornamento(const QString &testo);
void ImpostaDestinazioneAggiornamento(std::function<void(const QString &)> destinazione);

enum class Presenza { Presente, Assente, Ignota };
Presenza PresenzaCampo(int target, const QString &tabella, const QString &campo);
Presenza PresenzaTabella(int target, const QString &tabella);
Presenza PresenzaIndice(int target, const QString &tabella, const QString &indice);

// True when the table has no column of that name, and also when the test failed.
bool NonEsisteCampoDb(int target, const QString &tabella, const QString &campo);
// The " default ..." clause of a column definition; a bare text that SQL would read as a name is
// quoted ("LET" -> 'LET').
QString ClausolaDefault(const QString &predefinito);
// Adds the column where it is missing; a column of `letture` (target 1) also reaches the tables
// that mirror it. True when the column is there afterwards on every table that exists.
bool CreaCampo(int target, const QString &tabella, const QString &campo, const QString &tipo,
               const QString &predefinito);
// The same for several columns of one table, added by one statement per table.
struct NuovoCampo {
    QString campo, tipo, predefinito;
};
bool CreaCampi(int target, const QString &tabella, const QVector<NuovoCampo> &campi);
// Redefines the column where it exists and differs (mirrors of `letture` as above).
bool ModificaCampo(int target, const QString &tabella, const QString &campo, const QString &tipo,
                   const QString &predefinito);
// Asks the back end's page to add the column; true when it answers "OK".
bool CreaCampoWeb(int target, const QString &database, const QString &tabella, const QString &campo,
                  const QString &tipo, const QString &predefinito);
// The address of that page ("ftp" becomes "www" in the host name only; values URL-encoded).
QString IndirizzoCreaCampoWeb(int target, const QString &database, const QString &tabella, const QString &campo,
                              const QString &tipo, const QString &predefinito);
// Time limit of one back-end page call.
inline int TempoMassimoPaginaWebMs = 60000;

// The tables that receive every column added to `letture`: branch tables, then the main one.
struct TabellaSpecchio {
    int target;
    QString tabella;
    QString descrizione;                            // progress text
    bool (*riceve)(const QString &campo) = nullptr; // the columns it takes; none given: every one
};
const QVector<TabellaSpecchio> &TabelleSpecchio();

// Gives every table of the target's database a primary key and makes every table InnoDB but the
// import runs' own work tables: what a Galera cluster needs to replicate them. True when done.
bool ChiaviEMotori(int target);

// Narrows `trasporto_dati` to the columns it keeps (shared/readings/Trasporto_Dati_Colonne.h), keeping its
// rows and pointing each at its reading in `letture`. True when done or when there is no such table.
bool RestringiTrasportoDati(int target);

// ---- the ladder -----------------------------------------------------------------------------------

enum class TipoAzione {
    Campo,       // CreaCampo
    CampoWeb,    // CreaCampoWeb (when the page route is on), then CreaCampo
    Modifica,    // ModificaCampo
    Istruzione,  // a statement that is safe to run again (CREATE ... IF NOT EXISTS, guarded UPDATE)
    TabellaCome, // CREATE TABLE tabella LIKE modello, when tabella is missing
    Indice,      // ALTER TABLE tabella ADD INDEX campo (tipo), when the index is missing
    Script,      // the statements of the after-ladder script, in order
    Chiavi,      // ChiaviEMotori
    Trasporto,   // RestringiTrasportoDati
};

struct Azione {
    TipoAzione tipo = TipoAzione::Campo;
    int target = 0;
    QString tabella;
    QString campo;       // column; index name for Indice
    QString definizione; // column type; column list for Indice; model table for TabellaCome
    QString predefinito;
    QString predefinitoWeb; // the default the page is asked for (CampoWeb)
    QString istruzione;     // Istruzione; the script text for Script
    QStringList aziende;    // only at these installations (exact `Azienda`); empty: everywhere
};

struct Passo {
    QString versione;
    bool riavvio = false; // the ladder stops after it and the program must start again
    QVector<Azione> azioni;
};

// The ladder's steps, in ascending version.
const QVector<Passo> &PassiScala();
// The statements to run on the branch database once the ladder is done, built into the program.
QString ScriptDopoScala();
QStringList IstruzioniScript(const QString &script);

// One action; true when it took effect (or had nothing to do).
[[nodiscard]] bool EseguiAzione(const Azione &azione);

// A table that another workstation holds (a one-pass read of an export keeps its metadata lock
// until its last row) makes a column change wait, and while it waits every other workstation's
// reads of the table queue behind it. So the ladder's statements wait at most AttesaTabellaSecondi
// for a table; then the ladder says which workstation holds it and pauses PausaTabellaSecondi,
// several times longer, in which the office's reads go on, and tries the action again:
// TentativiTabella tries in all. Its patience is about TentativiTabella * (wait + pause): 20 * 6 s,
// two minutes; the office's reads wait at most about the short wait in each cycle. Past the last
// try the ladder stops there, and the next start resumes it.
inline int AttesaTabellaSecondi = 1;
inline int PausaTabellaSecondi = 5;
inline int TentativiTabella = 20;

enum RisultatoScala : int { ScalaFallita = 0, ScalaCompletata = 1, ScalaRiavvio = 2 };
// The table another workstation held past the ladder's last try, and who held it then ("" when the
// server did not show it).
struct TabellaTenuta {
    bool tenuta = false;
    QString tabella, chi;
};
// Runs every step newer than versioneDb, in order, and stops at the first action that fails.
// versioneRaggiunta receives the version of the last step that fully succeeded (versioneDb when
// none did). The after-ladder script belongs to the last step of the table. When the action failed
// because its table stayed held past every try, `tenuta` (if given) says which and by whom.
int EseguiScala(const QVector<Passo> &passi, const QString &versioneDb, QString &versioneRaggiunta,
                TabellaTenuta *tenuta = nullptr);
int AggiornaStrutturaDb(const QString &versioneDb, QString &versioneRaggiunta, TabellaTenuta *tenuta = nullptr);

// What the start-up does after the check.
enum class EsitoAggiornamento {
    Aggiornato,     // the database is at (or past) the program's version: go on
    Riavvio,        // a restart step ran and its version is stored: the start-up runs its phases
                    // again from the first (or ends the program cleanly); the next check goes on
    Fallito,        // the ladder or the version write failed (message shown); what succeeded is
                    // stored and the next start tries again from there: go on
    VersioneIgnota, // the version could not be read, is malformed, or `system` has no row
                    // (message shown); nothing was changed: go on (or stop the start-up)
};
// The start-up check: compares the database version with the program's and runs the ladder.
EsitoAggiornamento VerificaAggiornamenti();

} // namespace Versione_e_Aggiornamenti
