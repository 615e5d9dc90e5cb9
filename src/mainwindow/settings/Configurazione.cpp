/*
 * Moves the installation settings between the screen's Valori, the variables in memory and the
 * settings store. ValoriInMemoria fills the screen from memory; Salva and Testa go the other way,
 * first into memory and from there to the store. ImpostaMySql must therefore run before
 * valoriMySql or SalvaMySql, which look only at memory. The branch and workstation tables must be
 * loaded beforehand, since ids are checked against their sizes and then used as positions in them.
 */
#include "mainwindow/settings/Configurazione.h"

#include "platform/UiPort.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/DSN.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

namespace configurazione {

namespace {

using main_prg::MostraMessaggio;

// A driver name and the option text that goes with it; ImpostaMySql sets both together, so that
// the option always belongs to the chosen driver.
struct Driver {
    const char *nome;
    const char *opzione;
};
// Index = item of VociDriver.
const Driver driverPerVoce[] = {
    {"{MySQL ODBC 3.51 Driver}", "16387"},
    {"{MySQL ODBC 5.1 Driver}", "3"},
    {"{MySQL ODBC 8.0 ANSI Driver}", "3"},
};

bool intero(const QString &testo, int minimo, int massimo)
{
    if (!Fuzioni::IsIntero(Fuzioni::Trim(testo)))
        return false;
    // Compared as a 64-bit number, so that a value too large for an int, such as 4294967296, is
    // not cut down to one that falls inside the range.
    const qlonglong n = Fuzioni::Trim(testo).toLongLong();
    return n >= minimo && n <= massimo;
}

// The branch id as saved: "0" for a text that is not a number.
QString sedeDaSalvare(const QString &sede)
{
    const QString s = Fuzioni::Trim(sede);
    // A text that is numeric but not whole is kept as it is, and ErroreIdentificativi then refuses
    // it.
    return Fuzioni::IsNumeric(s) ? s : QStringLiteral("0");
}

} // namespace

Valori ValoriInMemoria()
{
    using namespace main_prg;
    // Pairs each text field of Valori with the variable it shows; a new text field needs a row
    // here to appear on the screen. The driver is left out because memory holds its name while the
    // screen holds a list index.
    const std::pair<QString Valori::*, const QString *> inMemoria[] = {
        {&Valori::azienda, &Azienda},
        {&Valori::dirPrg, &DirPrg},
        {&Valori::dirIN, &DirIN},
        {&Valori::dirOUT, &DirOUT},
        {&Valori::dirFOTO, &DirFOTO},
        {&Valori::dirFtpFOTO, &DirFtpFOTO},
        {&Valori::sede, &Sede_id},
        {&Valori::idMacchina, &id_macchina},
        {&Valori::ftpHost, &ftp_host},
        {&Valori::ftpUser, &ftp_user},
        {&Valori::ftpPassword, &ftp_password},
        {&Valori::ftpDir, &ftp_dir},
        {&Valori::dsnMain, &MySql::DSNMain},
        {&Valori::server, &MySql::Server},
        {&Valori::dbMain, &MySql::DBMain},
        {&Valori::login, &MySql::Login},
        {&Valori::password, &MySql::Pwd},
        {&Valori::port, &MySql::Port},
    };
    Valori v;
    for (const auto &[campo, valore] : inMemoria)
        v.*campo = *valore;
    v.driver = IndiceDriver(MySql::Driver);
    return v;
}

int IndiceDriver(const QString &driver)
{
    int indice = -1;
    // The loop does not stop at the first match, so the last one wins. The names ImpostaMySql sets
    // lead back to their own item: "{MySQL ODBC 3.51 Driver}" contains "3.5" but not "5.1", and
    // gives 0.
    for (int i = 0; i < VociDriver.size(); ++i)
        if (driver.contains(VociDriver[i]))
            indice = i;
    return indice;
}

QString CartellaConBarra(const QString &cartella)
{
    const QString c = Fuzioni::Trim(cartella);
    // "C:/dati" becomes "C:/dati/", while "C:\dati\" is returned unchanged.
    if (c.isEmpty() || c.endsWith('/') || c.endsWith('\\'))
        return c;
    return c + '/';
}

QString ErroreIdentificativi(const QString &sede, const QString &idMacchina)
{
    // The check is made on the id as it would be saved, so "abc" passes as branch 0, while the
    // message quotes the text as typed. With 5 branches in the table the valid ids are 0 to 4.
    if (!intero(sedeDaSalvare(sede), 0, int(Fuzioni::TabellaSedi.size()) - 1))
        return "La sede [ " + Fuzioni::Trim(sede) + " ] non è valida: indicare l'id di una sede da 0 a " +
               QString::number(Fuzioni::TabellaSedi.size() - 1);
    // The workstation id has no such fallback: a text that is not a whole number is refused.
    if (!intero(idMacchina, 0, int(Fuzioni::TabellaComputer.size()) - 1))
        return "Il computer [ " + Fuzioni::Trim(idMacchina) + " ] non è valido: indicare l'id di un computer da 0 a " +
               QString::number(Fuzioni::TabellaComputer.size() - 1);
    return {};
}

void ImpostaMySql(const Valori &v)
{
    MySql::DSNMain = Fuzioni::Trim(v.dsnMain);
    MySql::Server = Fuzioni::Trim(v.server);
    MySql::DBMain = Fuzioni::Trim(v.dbMain);
    MySql::Login = Fuzioni::Trim(v.login);
    MySql::Pwd = Fuzioni::Trim(v.password);
    MySql::Port = Fuzioni::Trim(v.port);
    // An index outside the list, such as the -1 of no choice, leaves both the driver and its
    // option as they are in memory.
    if (v.driver >= 0 && v.driver < int(std::size(driverPerVoce))) {
        MySql::Driver = driverPerVoce[v.driver].nome;
        MySql::Option = driverPerVoce[v.driver].opzione;
    }
}

namespace {

QList<main_prg::Impostazione> valoriMySql()
{
    // Pointers to the variables, read when the list is built: the result holds the account as it
    // stands at the time of the call.
    const std::pair<const char *, const QString *> valori[] = {
        {"Driver", &MySql::Driver}, {"Login", &MySql::Login}, {"DBMain", &MySql::DBMain}, {"DSNMain", &MySql::DSNMain},
        {"Option", &MySql::Option}, {"Pwd", &MySql::Pwd},     {"Port", &MySql::Port},     {"Server", &MySql::Server},
    };
    QList<main_prg::Impostazione> out;
    for (const auto &[chiave, valore] : valori)
        out.append({"MYSQL", QLatin1String(chiave), *valore});
    return out;
}

} // namespace

bool SalvaMySql()
{
    return main_prg::SalvaImpostazioni(main_prg::AppImpostazioni, valoriMySql());
}

bool Salva(const Valori &v)
{
    using namespace main_prg;
    // Must come before any change: the ids are used further down as table positions with no other
    // check, and a refusal here leaves memory and store untouched.
    const QString errore = ErroreIdentificativi(v.sede, v.idMacchina);
    if (!errore.isEmpty()) {
        MostraMessaggio("!", "Salvataggio impostazioni", errore + ". Nessuna impostazione è stata salvata");
        return false;
    }
    Azienda = v.azienda;
    QList<Impostazione> valori = {{"PARAMETRI", "Azienda", Azienda}};

    // The DSN is created from here on with the new account already in memory. A failure to create
    // it is shown but does not stop the save.
    ImpostaMySql(v);
    if (!DSN::CreaDsn(0))
        MostraMessaggio("#", "Errore di sistema",
                        "Attenzione! Non si riesce a creare il DSN principale. Contattare l'assistenza");
    valori += valoriMySql();

    const std::tuple<const char *, QString *, const QString *> cartelle[] = {
        {"Dir", &DirPrg, &v.dirPrg},
        {"Dirin", &DirIN, &v.dirIN},
        {"Dirout", &DirOUT, &v.dirOUT},
        {"Dirfoto", &DirFOTO, &v.dirFOTO},
        {"DirFtpfoto", &DirFtpFOTO, &v.dirFtpFOTO},
    };
    // Memory gets the folder with its closing separator, and the next loop stores that same text,
    // so the two agree.
    for (const auto &[chiave, memoria, campo] : cartelle)
        *memoria = CartellaConBarra(*campo);
    for (const auto &[chiave, memoria, campo] : cartelle)
        valori.append({"PERCORSI", QLatin1String(chiave), *memoria});

    // The ids checked above are now positions in their tables. Alias and name of the branch, and
    // the operator text, come from the rows found there and not from the screen, so they change
    // together with the ids.
    Sede_id = sedeDaSalvare(v.sede);
    const Fuzioni::RecordSede &sede = Fuzioni::TabellaSedi[size_t(Sede_id.toInt())];
    Sede_Alias = sede.sede_alias;
    Sede_Nome = sede.sede_nome;
    id_macchina = Fuzioni::Trim(v.idMacchina);
    operatore = Fuzioni::TabellaComputer[size_t(id_macchina.toInt())].computer_descrizione;
    ftp_host = v.ftpHost;
    ftp_user = v.ftpUser;
    ftp_password = v.ftpPassword;
    ftp_dir = v.ftpDir;
    valori += QList<Impostazione>{
        {"PARAMETRI", "Sede_id", Sede_id},     {"PARAMETRI", "Sede_alias", Sede_Alias},
        {"PARAMETRI", "Sede_nome", Sede_Nome}, {"PARAMETRI", "id_macchina", id_macchina},
        {"PARAMETRI", "operatore", operatore}, {"PARAMETRI", "ftp_host", ftp_host},
        {"PARAMETRI", "ftp_user", ftp_user},   {"PARAMETRI", "ftp_password", ftp_password},
        {"PARAMETRI", "ftp_dir", ftp_dir},
    };
    // One write: the screen closes on settings stored whole, and stays open on a failure it showed.
    if (!SalvaImpostazioni(AppImpostazioni, valori))
        return false;
    ScriviLog("Impostazioni salvate: piattaforma [ " + Azienda + " ] sede [ " + Sede_id + " ] computer [ " +
              id_macchina + " ]");
    return true;
}

bool Testa(const Valori &v, const QString &aiuto)
{
    // The typed account replaces the one in memory before the try and stays there even when the
    // connection fails.
    ImpostaMySql(v);
    // The try needs the values in memory only: a write that failed was told, and the try still tells.
    const bool salvati = SalvaMySql();
    const bool ok = MySql::ApriConnessione(0);
    ui::busy(false);
    // Three outcomes are told apart: opened and stored, opened but not stored, not opened. The
    // result follows the connection alone, so it is true in the second case as well.
    if (ok && salvati)
        MostraMessaggio("Info", "Connessione Avvenuta", "Connessione al database MySql avvenuta con successo");
    else if (ok)
        MostraMessaggio("!", "Connessione Avvenuta",
                        "Connessione al database MySql avvenuta, ma i suoi valori non sono stati memorizzati");
    else
        MostraMessaggio("!", "Connessione NON Avvenuta", "Connessione al database MySql non riuscita" + aiuto);
    return ok;
}

bool CambiaDebug()
{
    // The new state is shown only once it is stored.
    if (!main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "Debug", main_prg::Debug ? "0" : "1"))
        return main_prg::Debug;
    // Memory is inverted only after the opposite value was stored, so a failed write leaves both
    // on the old state.
    main_prg::Debug = !main_prg::Debug;
    MostraMessaggio("Info", "Debug",
                    main_prg::Debug ? "Ora il sistema è in DEBUG"
                                    : "Ora il sistema NON è in DEBUG. Attenzione a quello che si fa");
    return main_prg::Debug;
}

} // namespace configurazione
