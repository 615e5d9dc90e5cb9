#include "startup/main_prg_Impostazioni.h"

#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/Installazione.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Login.h"
#include "startup/main_prg_Messaggi.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace main_prg {

namespace {

bool suDatabase(const QString &app)
{
    return app == AppDatabase && IdUtilizzatore > 0;
}

// Why the last read failed; empty when it succeeded (a missing value is no failure).
QString erroreLettura;

// Passwords in the shared table are scrambled like the registry's values; a row written before
// that carries no mark and reads as it stands.
const QString marcaCriptato = QStringLiteral("{cripta}");

bool segreto(const QString &chiave)
{
    const QString k = chiave.toLower();
    return k.contains(QLatin1String("pwd")) || k.contains(QLatin1String("password"));
}

QString leggiDaDb(const QString &sezione, const QString &chiave, const QString &predefinito)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(0, rs, "select valore from regedit where id_utilizzatore=? and sezione=? and chiave=?",
                              {IdUtilizzatore, sezione, chiave})) {
        erroreLettura = "lettura di " + sezione + "/" + chiave + " dalla tabella regedit non riuscita";
        return predefinito;
    }
    if (rs.Eof())
        return predefinito;
    QString v = Fuzioni::TXT(rs.Field("valore"));
    rs.Close();
    if (segreto(chiave) && v.startsWith(marcaCriptato))
        return Fuzioni::CriptaDecripta(v.mid(marcaCriptato.size()), "DECRIPTA");
    return v;
}

void erroreScrittura(const QString &descrizione)
{
    MostraMessaggio("#", "Errore scrittura ini",
                    "Attenzione! E' incorso un errore imprevisto durante la scrittura INI\n[ " + descrizione +
                        " ]\nPrego contattare l'assistenza");
}

// Bound values: the statement text that a failure writes to the log carries no setting. Several
// are one transaction: all of them stored, or none.
bool scriviSuDb(const QList<Impostazione> &valori, QString &errore)
{
    QString fallita;
    const auto tutte = [&] {
        for (const Impostazione &i : valori) {
            QString v = Fuzioni::Trim(i.valore);
            if (segreto(i.chiave) && !v.isEmpty())
                v = marcaCriptato + Fuzioni::CriptaDecripta(v, "CRIPTA");
            fallita = i.sezione + "/" + i.chiave;
            if (!MySql::EseguiQuery(0,
                                    "insert into regedit (id_utilizzatore, sezione, chiave, valore) values (?, ?, ?, "
                                    "?) on duplicate key update valore=?",
                                    {IdUtilizzatore, i.sezione, i.chiave, v, v}))
                return false;
        }
        return true;
    };
    if (valori.size() == 1 ? tutte() : MySql::InTransazione(0, tutte))
        return true;
    errore = "impossibile salvare " + fallita + " nel database [ " + MySql::UltimoErrore + " ]";
    return false;
}

bool vuoto(const QString &v)
{
    return Fuzioni::Trim(v).isEmpty();
}

// A read that failed stops the loader: its default must not pass for the stored value.
struct LetturaFallita {
    QString chiave, descrizione;
};

// Reads a setting with the application name in use, trimmed.
QString leggi(const QString &sezione, const QString &chiave, const QString &predefinito = {})
{
    const QString v = LeggiImpostazione(AppImpostazioni, sezione, chiave, predefinito);
    if (!erroreLettura.isEmpty())
        throw LetturaFallita{chiave, erroreLettura};
    return Fuzioni::Trim(v);
}

// Reads a setting and writes its default back when it is empty (never after a failed read).
QString leggiOScrivi(const QString &sezione, const QString &chiave, const QString &predefinito)
{
    QString v = leggi(sezione, chiave);
    if (v.isEmpty()) {
        v = predefinito;
        SalvaImpostazione(AppImpostazioni, sezione, chiave, v);
    }
    return v;
}

QString conBarra(const QString &cartella)
{
    if (cartella.isEmpty() || cartella.endsWith('/'))
        return cartella;
    return cartella + '/';
}

// The settings that both loaders read, in the order of the loaders.
void leggiParametri(bool ancheSoloWorkstation)
{
    SalvaImpostazione(AppImpostazioni, "PARAMETRI", "color", "INSTALLATO");
    TabellaLetture = "letture";
    DirPrg.clear();
    FileLog.clear();
    DirPrg = conBarra(leggi("PERCORSI", "Dir"));
    DirIN = conBarra(leggi("PERCORSI", "DirIN"));
    DirOUT = conBarra(leggi("PERCORSI", "DirOUT"));
    DirFOTO = conBarra(leggi("PERCORSI", "DirFOTO"));
    DirFtpFOTO = leggi("PERCORSI", "DirFtpFOTO");
    if (ancheSoloWorkstation)
        DirScansioniCartoline = conBarra(leggi("PERCORSI", "DirScansioniCartoline"));
    Sede_id = leggi("PARAMETRI", "Sede_id");
    orientamento_foto = leggiOScrivi("PARAMETRI", "orientamento_foto", "0");
    Azienda = leggi("PARAMETRI", "Azienda");
    if (Azienda.isEmpty())
        SalvaImpostazione(AppImpostazioni, "PARAMETRI", "Azienda", "");
    Sede_Alias = leggiOScrivi("PARAMETRI", "Sede_Alias", "Sede di " + SedePredefinita);
    const bool sedeNota = SedeNotaPerIlLog(leggi("PARAMETRI", "Sede_Nome"));
    Sede_Nome = leggiOScrivi("PARAMETRI", "Sede_Nome", SedePredefinita);
    id_macchina = leggi("PARAMETRI", "id_macchina");
    operatore = leggi("PARAMETRI", "operatore");
    SchemaId = leggi("PARAMETRI", "schema_id");
    SchemaOrdine = leggi("PARAMETRI", "schema_ordine");
    ftp_host = leggi("PARAMETRI", "ftp_host");
    ftp_user = leggi("PARAMETRI", "ftp_user");
    ftp_password = leggi("PARAMETRI", "ftp_password");
    ftp_dir = leggi("PARAMETRI", "ftp_dir");

    DirQuery = DirPrg + "Query/";
    DirQueriesIN = DirIN + "QUERIES/";
    if (!DirPrg.isEmpty()) {
        QDir().mkpath(DirQuery);
        CreaCartellaLog(DirPrg + "Log/");
        const QString giorno = DataNomeLog(QDate::currentDate());
        if (sedeNota)
            NominaFileLog();
        else
            RinviaFileLog();
        FileLogSystem = DirPrg + "Log/SYSTEM_" + giorno + ".log";
    }
    Debug = leggi("PARAMETRI", "Debug") == "1";
    Lavorazione_Limite_Inf_Per_Letturisti =
        Fuzioni::TXTNUM(leggi("PARAMETRI", "Lavorazione_Limite_Inf_Per_Letturisti", "0"));
    OUT_preferenze = leggi("PARAMETRI", "OUT_preferenze");
    Mostra_Lavorazioni_Archiviate = leggi("PARAMETRI", "Mostra_Lavorazioni_Archiviate", "0") == "1";
    Mostra_Lavorazioni_Fatturate = leggi("PARAMETRI", "Mostra_Lavorazioni_Fatturate", "0") == "1";
    Mostra_solo_sostituzioni = leggi("PARAMETRI", "Mostra_solo_sostituzioni", "0") == "1";
    TIMER_PRODUZIONE_FILE_LETTURE =
        LeggiImpostazione(AppImpostazioni, "PARAMETRI", "TIMER_PRODUZIONE_FILE_LETTURE", "");
    if (!erroreLettura.isEmpty())
        throw LetturaFallita{"TIMER_PRODUZIONE_FILE_LETTURE", erroreLettura};
    // A grid type outside 0 to 255 is taken as the default view.
    bool ok = false;
    int tipo = Fuzioni::TXTNUM(leggi("PARAMETRI", "RICORDA_TIPO_GRIGLIA", "0")).toInt(&ok);
    RICORDA_TIPO_GRIGLIA = ok && tipo >= 0 && tipo <= 255 ? tipo : 0;
}

void leggiAccountMySql()
{
    MySql::Driver = leggi("MYSQL", "Driver", "{MySQL ODBC 3.51 Driver}");
    MySql::Login = leggi("MYSQL", "Login");
    MySql::DBMain = leggi("MYSQL", "DBMain");
    MySql::DSNMain = leggi("MYSQL", "DSNMain");
    MySql::Option = leggi("MYSQL", "Option");
    MySql::Pwd = LeggiImpostazione(AppImpostazioni, "MYSQL", "Pwd", "");
    if (!erroreLettura.isEmpty())
        throw LetturaFallita{"Pwd", erroreLettura};
    MySql::Port = leggi("MYSQL", "Port");
    MySql::Server = leggi("MYSQL", "Server");
}

// The database loader's step of a setting, as its failure message reports it.
int passoDi(const QString &chiave)
{
    static const QHash<QString, int> passi = {
        {"color", 5},
        {"Dir", 8},
        {"DirIN", 9},
        {"DirOUT", 10},
        {"DirFOTO", 11},
        {"DirFtpFOTO", 12},
        {"Sede_id", 13},
        {"orientamento_foto", 14},
        {"Azienda", 18},
        {"Sede_Alias", 23},
        {"Sede_Nome", 27},
        {"id_macchina", 32},
        {"schema_id", 33},
        {"ftp_host", 35},
        {"ftp_user", 36},
        {"ftp_password", 37},
        {"ftp_dir", 38},
        {"Debug", 46},
        {"Lavorazione_Limite_Inf_Per_Letturisti", 48},
        {"OUT_preferenze", 50},
        {"Mostra_Lavorazioni_Archiviate", 51},
        {"Mostra_Lavorazioni_Fatturate", 52},
        {"Mostra_solo_sostituzioni", 53},
        {"TIMER_PRODUZIONE_FILE_LETTURE", 54},
        {"RICORDA_TIPO_GRIGLIA", 55},
    };
    return passi.value(chiave, 5);
}

} // namespace

QString LeggiImpostazione(const QString &app, const QString &sezione, const QString &chiave, const QString &predefinito)
{
    erroreLettura.clear();
    if (suDatabase(app))
        return leggiDaDb(sezione, chiave, predefinito);
    platform::SettingsStore store(app);
    const QFileInfo file(store.fileName());
    if (file.exists() && !file.isReadable()) {
        erroreLettura = "il file delle impostazioni " + store.fileName() + " non è leggibile";
        return predefinito;
    }
    std::optional<QString> v = store.value(sezione, chiave);
    if (!v)
        return predefinito;
    if (vuoto(*v))
        return *v;
    return Fuzioni::CriptaDecripta(*v, "DECRIPTA");
}

namespace {

bool scrivi(const QString &app, const QList<Impostazione> &valori, QString &errore)
{
    if (suDatabase(app))
        return scriviSuDb(valori, errore);
    platform::SettingsStore store(app);
    QList<platform::SettingsStore::Entry> voci;
    for (const Impostazione &i : valori)
        voci.append({i.sezione, i.chiave, vuoto(i.valore) ? i.valore : Fuzioni::CriptaDecripta(i.valore, "CRIPTA")});
    if (store.setValues(voci))
        return true;
    errore = "impossibile scrivere " + store.fileName();
    return false;
}

bool salva(const QString &app, const QList<Impostazione> &valori)
{
    QString errore;
    if (scrivi(app, valori, errore))
        return true;
    // Told as a settings file that cannot be written: the setting the user changed is not kept.
    erroreScrittura(errore);
    return false;
}

} // namespace

bool ScriviImpostazione(const QString &app, const QString &sezione, const QString &chiave, const QString &valore,
                        QString &errore)
{
    return scrivi(app, {{sezione, chiave, valore}}, errore);
}

bool SalvaImpostazione(const QString &app, const QString &sezione, const QString &chiave, const QString &valore)
{
    return salva(app, {{sezione, chiave, valore}});
}

bool SalvaImpostazioni(const QString &app, const QList<Impostazione> &valori)
{
    return salva(app, valori);
}

bool VerificaNominaInstallazioneDb()
{
    QFile f(platform::paths::programDir() + "/verifica.txt");
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray first = f.readLine();
    while (first.endsWith('\n') || first.endsWith('\r'))
        first.chop(1);
    return QString::fromLatin1(first) == InstallazioneImpostazioniDb;
}

bool CaricaImpostazioni()
{
    try {
        leggiAccountMySql();
        leggiParametri(true);
    } catch (const LetturaFallita &e) {
        MostraMessaggio("#", "Errore caricamento sistema",
                        "Attenzione! E' incorso un errore imprevisto durante il caricametno del sistema\n[ " +
                            e.descrizione + " ]\nPrego contattare l'assistenza");
        return false;
    }
    return true;
}

bool CaricaImpostazioniDaDb()
{
    // The installation's fixed connection comes from its deployment file, never from the store.
    const QString s = InstallazioneImpostazioniDb;
    MySql::Driver = ValoreInstallazione(s, "driver", "{MySQL ODBC 8.0 ANSI Driver}");
    MySql::Option = ValoreInstallazione(s, "option", "3");
    MySql::Port = ValoreInstallazione(s, "port", "3306");
    MySql::DSNMain = ValoreInstallazione(s, "dsn");
    MySql::Server = ValoreInstallazione(s, "server");
    MySql::DBMain = ValoreInstallazione(s, "database");
    MySql::Login = ValoreInstallazione(s, "user");
    MySql::Pwd = ValoreInstallazione(s, "password");

    const int tentativi = ImpostazioniDaDb ? 4 : 1;
    bool connesso = false;
    for (int i = 0; i < tentativi && !connesso; ++i) {
        connesso = MySql::ApriConnessione(0);
        if (!connesso)
            ScriviLog("No Sombrel");
    }
    if (!connesso) {
        if (ImpostazioniDaDb)
            MostraMessaggio(
                "#", "Errore caricamento sistema",
                "Attenzione! Non si riesce ad effettuare la connessione al DB di Zux4, verificare la "
                "connettività di rete.\nPrego contattare l'assistenza se non è un problema della Vostra rete");
        return false;
    }
    AppImpostazioni = AppDatabase;
    AutenticaUtilizzatore();
    try {
        leggiParametri(false);
    } catch (const LetturaFallita &e) {
        MostraMessaggio("#", "Errore caricamento sistema",
                        "Attenzione! E' incorso un errore imprevisto durante il caricamento del sistema da DB alla "
                        "fase: [" +
                            QString::number(passoDi(e.chiave)) + " ]\n[ " + e.descrizione +
                            " ]\nPrego contattare l'assistenza");
        return false;
    }
    return true;
}

} // namespace main_prg
