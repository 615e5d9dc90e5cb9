/*
 * Runs the program's start as numbered phases, in passes that go back to phase 1 until one reaches
 * phase 47 or the start is given up. EseguiFasi owns the loop: it builds a new Esecuzione for each
 * pass and turns the failure that the pass returns into a retry, a question, the configuration
 * screen or the end. Within a pass the steps run in a fixed order and the first one that fails
 * stops it, because later steps use the folders, settings and tables that earlier ones prepared.
 * The paths and settings live in main_prg's globals, so what one pass or the configuration screen
 * changes there is seen by the next pass. Tables the program can do without do not stop a pass;
 * they are told in one warning at its end.
 */
#include "startup/Avvio.h"

#include "platform/Paths.h"
#include "platform/UiPort.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/tables/Cartelle_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Avvio.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace avvio {

namespace {

// Kept outside Esecuzione because it must outlive the pass that failed. 0 stands for no failed
// phase.
int ultimaFallita = 0;

// How a failed phase goes on.
enum class Esito { Ok, NonConfigurato, Riprova, ChiediPrincipale, ChiediSede, Fatale, Ricomincia };

// What a stopped pass hands to EseguiFasi: how to go on, and the phase number shown in the boxes.
struct Fallimento {
    Esito esito;
    int fase;
};

bool esiste(const QString &cartella)
{
    return !cartella.isEmpty() && QFileInfo::exists(cartella);
}

// mkpath also creates the missing parent folders, so a configured path several levels deep needs
// no preparation.
bool creaSeManca(const QString &cartella)
{
    return esiste(cartella) || QDir().mkpath(cartella);
}

// Client and supply names become one safe folder name each, as import and export make them.
QString nomeCartella(const QString &nome)
{
    return Fuzioni::NomeCartellaSicuro(nome);
}

// Removes only the *.log files lying directly in the folder. A file that cannot be removed is left
// there and does not stop the start.
void eliminaLog()
{
    QDir dir(main_prg::DirPrg + "Log");
    for (const QString &f : dir.entryList({"*.log"}, QDir::Files))
        dir.remove(f);
}

// One pass and its state. The window and the services are held by reference, so they must outlive
// it. The steps share fase_, which passo reports when one of them fails: a step therefore sets it
// before the work that may fail, or the failure would be told under the previous phase's number.
class Esecuzione {
public:
    Esecuzione(Finestra &f, const Servizi &s) : f_(f), s_(s) {}

    // One pass through the phases; nullopt when phase 47 was reached.
    std::optional<Fallimento> passo(bool primoPasso);

private:
    // One step of the start: nullopt when it went through, else how its phase (fase_) failed.
    using Fase = std::optional<Esito>;
    void apri(bool primoPasso);
    Fase cartelle();
    Fase tabelle();
    Fase sede();
    Fase codificheESchemi();
    Fase postazione();
    Fase appalti();
    void log(const QString &t) { f_.Log(t); }
    void logFase() { main_prg::ScriviLog("Fase " + QString::number(fase_)); }
    bool cartelleAppalti();

    Finestra &f_;
    const Servizi &s_;
    int fase_ = 0;
    // The tables the start could go on without: told once at its end, loaded again where they are needed.
    QStringList nonCaricate_;
    bool utilizzatoriNonCaricati_ = false;
};

std::optional<Fallimento> Esecuzione::passo(bool primoPasso)
{
    // A failed pass returns with the busy state still on. EseguiFasi turns it off before it shows
    // a box, while a silent retry keeps it on.
    ui::busy(true);
    apri(primoPasso);
    using Passo = Fase (Esecuzione::*)();
    // The order matters: phase 29 looks up the branch after phase 21 has loaded the branches, and
    // the contracts' folders are built under the DirIN and DirOUT checked in the first step.
    for (Passo p : {&Esecuzione::cartelle, &Esecuzione::tabelle, &Esecuzione::sede, &Esecuzione::codificheESchemi,
                    &Esecuzione::postazione, &Esecuzione::appalti})
        if (const Fase e = (this->*p)())
            return Fallimento{*e, fase_};
    fase_ = 47;
    ui::busy(false);
    f_.Lampada(7);
    f_.Lampada(8);
    s_.SpegniEvidenziazioniStorico();
    s_.AggiornaTitoloMain();
    QStringList avvisi;
    if (!nonCaricate_.isEmpty())
        avvisi << "Attenzione! Non è stato possibile caricare " + nonCaricate_.join(", ") +
                      ". Saranno caricate di nuovo prima di ogni importazione e di ogni spedizione.";
    // Nothing loads the users again until the next start.
    if (utilizzatoriNonCaricati_)
        avvisi << "Attenzione! Non è stato possibile caricare gli utilizzatori: i loro nomi non saranno mostrati "
                  "fino al prossimo avvio (\"Restart Sistema\").";
    // Both warnings go into one box, and the pass still counts as completed.
    if (!avvisi.isEmpty())
        main_prg::MostraPassoFallito("Caricamento tabelle", avvisi.join("\r\n\r\n"));
    return std::nullopt;
}

// Phases 1-2: the brand and the log's opening lines.
void Esecuzione::apri(bool primoPasso)
{
    using namespace main_prg;
    fase_ = 1;
    f_.Marchio(Azienda == "DRASSEL");
    fase_ = 2;
    // The logs are deleted once per start, not at every retry: they explain the failure.
    if (primoPasso)
        eliminaLog();
    ScriviLog("");
    log(QString(51, '#'));
    log("Apertura del sistema");
    ScriviLog("");
    ScriviLog("Analisi Cartelle Principali");
}

// Phases 3-15: the program's folders and the settings without which nothing starts.
Esecuzione::Fase Esecuzione::cartelle()
{
    using namespace main_prg;
    fase_ = 3;
    logFase();
    // The program's folder must already exist. The input and output folders only need to be
    // configured here, since phases 7 and 8 create them when missing.
    if (!esiste(DirPrg))
        return Esito::NonConfigurato;
    fase_ = 4;
    logFase();
    if (DirIN.trimmed().isEmpty())
        return Esito::NonConfigurato;
    fase_ = 5;
    logFase();
    if (DirOUT.trimmed().isEmpty())
        return Esito::NonConfigurato;
    fase_ = 6;
    logFase();
    // A blank photo folder is not an error: with DirPrg "/zux/" it becomes "/zux/FOTO/". Paths are
    // joined without adding a separator, so DirPrg, DirIN and DirOUT must end with one. The
    // default is set in memory only, and must be set before phase 9 creates the folder.
    if (DirFOTO.trimmed().isEmpty())
        DirFOTO = DirPrg + "FOTO/";
    for (auto [n, cartella] : {std::pair{7, &DirIN}, std::pair{8, &DirOUT}, std::pair{9, &DirFOTO}}) {
        fase_ = n;
        logFase();
        if (n == 9 && !esiste(*cartella))
            ScriviLog("Dir Foto: " + *cartella);
        // The path is configured but could not be created, which may pass: hence a retry first,
        // not the configuration screen at once.
        if (!creaSeManca(*cartella))
            return Esito::Riprova;
    }
    fase_ = 10;
    logFase();
    DirQueriesIN = DirIN + "QUERIES/";
    fase_ = 11;
    logFase();
    if (!creaSeManca(DirQueriesIN))
        return Esito::Riprova;
    // The phase number tells which setting is blank: a blank ftp_user, for example, stops the
    // start at phase 14.
    for (auto [n, valore] :
         {std::pair{12, &id_macchina}, std::pair{13, &ftp_host}, std::pair{14, &ftp_user}, std::pair{15, &ftp_dir}}) {
        fase_ = n;
        logFase();
        if (valore->trimmed().isEmpty())
            return Esito::NonConfigurato;
    }
    f_.Lampada(0);
    return std::nullopt;
}

// Phases 16-28: the main database and the tables every window reads, then the branch's DSN.
Esecuzione::Fase Esecuzione::tabelle()
{
    using namespace main_prg;
    fase_ = 16;
    log("Analisi Admin Sviluppo");
    MarcatoreSviluppatore =
        QFile::exists(ValoreInstallazione("sviluppo", "marcatore", platform::paths::configDir() + "/zux_4_admin.sys"));
    fase_ = 17;
    log("Inizializza DSN");
    if (!s_.InizializzaDsn())
        return Esito::NonConfigurato;
    fase_ = 18;
    log("Connessione DB");
    // An unreachable database may only mean that the line is down, so the operator is asked before
    // the configuration is blamed.
    if (!s_.ConnettiPrincipale())
        return Esito::ChiediPrincipale;
    fase_ = 19;
    f_.Lampada(1);
    log("Carico Tabelle");
    logFase();
    if (!s_.CaricaEnti())
        return Esito::Riprova;
    log("Caricati gli enti");
    fase_ = 20;
    if (!s_.CaricaStrutturaLetture())
        return Esito::Riprova;
    log("Caricata struttura tabella letture");
    fase_ = 21;
    if (!s_.CaricaSedi())
        return Esito::Riprova;
    log("Caricate le sedi");
    fase_ = 22;
    if (!s_.CaricaLetturisti())
        return Esito::Riprova;
    log("Caricati i letturisti");
    fase_ = 23;
    // The start goes on without the users. They have a flag of their own, apart from nonCaricate_,
    // because that list's warning promises a new load before imports and shipments.
    if (!s_.CaricaUtilizzatori())
        utilizzatoriNonCaricati_ = true;
    log("Caricati gli utilizzatori");
    fase_ = 24;
    if (!s_.CaricaComputer())
        return Esito::Riprova;
    fase_ = 25;
    log("Caricati i computers");
    f_.Lampada(2);
    log("Controllo DSN Sede");
    fase_ = 26;
    // The one failure that ends the start without a retry or the configuration screen.
    if (!s_.CreaDsnSede())
        return Esito::Fatale;
    fase_ = 27;
    f_.Lampada(3);
    if (!s_.CaricaLocalita())
        nonCaricate_ << "le località";
    log("Caricate le località");
    fase_ = 28;
    if (!s_.CaricaCataloghi())
        return Esito::Riprova;
    log("Caricati i cataloghi");
    return std::nullopt;
}

// Phases 29-30: the branch the workstation works for, and its database.
Esecuzione::Fase Esecuzione::sede()
{
    using namespace main_prg;
    fase_ = 29;
    if (Sede_id.trimmed().isEmpty())
        return Esito::NonConfigurato;
    const Fuzioni::RecordSede *sede = Fuzioni::SedeDaId(Sede_id);
    // The configured branch is not among those loaded, so there is no record to read below.
    if (!sede)
        return Esito::Riprova;
    Sede_Alias = sede->sede_alias;
    // The log is named after the branch the workstation really works for, from now and at the next start.
    if (Sede_Nome != sede->sede_nome) {
        Sede_Nome = sede->sede_nome;
        SalvaImpostazione(AppImpostazioni, "PARAMETRI", "Sede_Nome", Sede_Nome);
        NominaFileLog();
    } else if (FileLog.isEmpty()) {
        // The name is already right but the log has no file yet. On a later pass FileLog is set
        // and stays as it is, so the retries keep writing to the same log.
        NominaFileLog();
    }
    fase_ = 30;
    if (!s_.ConnettiSede())
        return Esito::ChiediSede;
    f_.Lampada(4);
    return std::nullopt;
}

// Phases 32-35: the codes, the grid's schema and the schemas' menu.
Esecuzione::Fase Esecuzione::codificheESchemi()
{
    fase_ = 32;
    if (!s_.CaricaCodifiche())
        nonCaricate_ << "le codifiche di fornitura e accessibilità";
    log("Apertura codifica forniture");
    log("Apertura codifica accessibilità");
    fase_ = 34;
    f_.Lampada(5);
    // The grid customisation window may be left without a schema: then every column shows.
    if (!s_.SchemaScelto())
        f_.MostraPersonalizzaGriglia();
    // Asked again, not in an else, because the window shown above may have set a schema.
    if (s_.SchemaScelto())
        s_.CaricaSchemaGriglia();
    log("Apro lista campi");
    fase_ = 35;
    if (!s_.CaricaMenuSchemi())
        return Esito::Riprova;
    log("Caricati gli schemi");
    return std::nullopt;
}

// Phase 36: the workstation, the system table and the updates that need a new start.
Esecuzione::Fase Esecuzione::postazione()
{
    using namespace main_prg;
    fase_ = 36;
    f_.Lampada(6);
    bool okMacchina = false;
    int macchina = id_macchina.trimmed().toInt(&okMacchina);
    // The number must be whole and between 0 and 100, both included: " 7 " is accepted, "101" and
    // "7a" are not. A blank one never gets here, as phase 12 stops it.
    if (!okMacchina || macchina < 0 || macchina > 100)
        return Esito::Riprova;
    DescrizioneComputer = s_.DescrizioneComputer(macchina);
    // A workstation configured before the screen stored its description still has one.
    if (operatore.isEmpty())
        operatore = DescrizioneComputer;
    // Still phase 36: a failure told with that number can come from the workstation's number or
    // from this table.
    if (!s_.CaricaTabellaSystem())
        return Esito::Riprova;
    log("Eseguito caricamento tabella system");
    // The updates run only while the token is empty, so this is the only place where a pass can
    // end as Ricomincia.
    if (s_.TokenApiVuoto()) {
        log("Agiornamenti.....");
        const bool riavvio = s_.AggiornamentoRichiedeRiavvio();
        log("Fine Agiornamenti");
        if (riavvio)
            return Esito::Ricomincia;
    }
    return std::nullopt;
}

// Phases 37-46: the contracts, their places and their folders.
Esecuzione::Fase Esecuzione::appalti()
{
    fase_ = 37;
    if (!s_.CaricaAppalti())
        return Esito::Riprova;
    log("Eseguito caricamento appalti ");
    fase_ = 38;
    if (!s_.CaricaLocazioni())
        nonCaricate_ << "le locazioni";
    log("Eseguito caricamento locazioni");
    fase_ = 40;
    // This number is not the one reported: the method moves fase_ to between 41 and 46 before each
    // folder it tries.
    if (!cartelleAppalti())
        return Esito::Riprova;
    return std::nullopt;
}

// Goes through the contract numbers 1 to 200 and skips those without a client name. False as soon
// as one folder cannot be created, with fase_ telling which of the six it was.
bool Esecuzione::cartelleAppalti()
{
    using namespace main_prg;
    for (int a = 1; a <= 200; ++a) {
        f_.Avanzamento(a, 200);
        auto [ente, fornitura] = s_.CartelleAppalto(a);
        if (ente.trimmed().isEmpty())
            continue;
        // A contract whose folder is refused is logged and passed over, so that one bad contract
        // does not block the start for the others. A folder that cannot be created further down
        // does stop it.
        if (const Fuzioni::CartellaContratto c = Fuzioni::CartellaAppalto(DirIN, ente, fornitura); !c) {
            ScriviLog("### Errore nel creare le cartelle dell'appalto " + QString::number(a) + ": " + c.Rifiuto());
            continue;
        }
        const QString e = nomeCartella(ente), fo = nomeCartella(fornitura);
        // Each parent comes before its children, so the phase points at the level that failed: 41
        // is the client's input folder, 43 its supply's backup, 44 the client's output folder.
        const QStringList cartelle = {DirIN + e,  DirIN + e + "/" + fo,  DirIN + e + "/" + fo + "/backup",
                                      DirOUT + e, DirOUT + e + "/" + fo, DirOUT + e + "/" + fo + "/backup"};
        for (int i = 0; i < cartelle.size(); ++i) {
            fase_ = 41 + i;
            if (!creaSeManca(cartelle[i]))
                return false;
        }
    }
    f_.Avanzamento(0, 1);
    return true;
}

} // namespace

// The phase of the latest failed pass of the last start. It keeps its value when a later pass
// completes, and is 0 when nothing failed or when the last stop was a restart after updates.
int UltimaFaseFallita()
{
    return ultimaFallita;
}

// Returns Completato when a pass goes through, Termina when the operator may not or will not
// configure the system, or when the failure is fatal.
Risultato EseguiFasi(Finestra &finestra, const Servizi &servizi)
{
    using main_prg::MostraMessaggio;
    // Set once and never cleared in this call: the silent retry is granted a single time,
    // whichever phase asks for it.
    bool riprovato = false;
    bool primo = true;
    ultimaFallita = 0;
    for (;;) {
        // A new object for each pass, so the tables that an abandoned pass could not load are not
        // told again at the end of the good one.
        Esecuzione e(finestra, servizi);
        std::optional<Fallimento> f = e.passo(primo);
        primo = false;
        if (!f)
            return Risultato::Completato;
        ultimaFallita = f->fase;
        const QString fase = QString::number(f->fase);
        Esito esito = f->esito;
        if (esito == Esito::ChiediPrincipale || esito == Esito::ChiediSede) {
            ui::busy(false);
            const bool principale = esito == Esito::ChiediPrincipale;
            const QString dove = principale ? "principale" : "della sede";
            // Yes starts a new pass without using up the silent retry. No is handled below as a
            // wrong configuration, still with the phase of the failed connection: 18 for the main
            // database, 30 for the branch's.
            if (MostraMessaggio(
                    "?",
                    principale ? "Connessione al database principale fallita"
                               : "Connessione al database della sede fallita",
                    "Attenzione! Non si riesce a raggiungere il database " + dove +
                        " sul WEB. Ciò potrebbe essere dovuto ad una errata configurazione del sistema o "
                        "alla mancanza di linea internet.\nHai sistemato la linea internet e vuoi riprovare?"))
                continue;
            esito = Esito::NonConfigurato;
        }
        switch (esito) {
        case Esito::NonConfigurato:
            ui::busy(false);
            MostraMessaggio("!", "Sistema non configurato correttamente",
                            "Attenzione! Il sistema non è configurato correttamente. Verrai ora indirizzato "
                            "automaticamente alla schermata di configurazione. [ Fase: " +
                                fase + " ]");
            if (!servizi.VerificaPasswordAdmin()) {
                MostraMessaggio("!", "Autostart ZUX 4", "Non hai il permesso di accedere al sistema ZUX 4");
                return Risultato::Termina;
            }
            if (!finestra.MostraConfigurazione())
                return Risultato::Termina;
            // Leaves the switch only: the loop then starts a new pass, which reads the settings as
            // they now are.
            break;
        case Esito::Riprova:
            if (!riprovato) {
                riprovato = true;
                // The result is not needed, since a new pass follows in either case.
                servizi.AggiornamentoRichiedeRiavvio();
                break;
            }
            ui::busy(false);
            MostraMessaggio("#", "Errore Autostart",
                            "Impossibile avviare il sistema alla fase [ " + fase +
                                " ]. Verrai ora indirizzato alla schermata di configurazione");
            if (!finestra.MostraConfigurazione())
                return Risultato::Termina;
            break;
        case Esito::Fatale:
            ui::busy(false);
            MostraMessaggio("#", "Errore di sistema",
                            "Attenzione! Non si riesce ad accedere al database della sede.\nIl sistema potrebbe non "
                            "essere installato correttamente\nContattare l'assistenza");
            return Risultato::Termina;
        case Esito::Ricomincia:
            // A restart asked for by the updates is not a failure, so the phase stored above is
            // cleared. The restart is a new pass in the same process.
            ultimaFallita = 0;
            break;
        default:
            break;
        }
    }
}

} // namespace avvio
