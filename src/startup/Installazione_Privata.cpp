#include "startup/Installazione_Privata.h"

#include "shared/Preferenze_Spedizione.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Impostazioni.h"

#include <QDir>

namespace main_prg {

namespace {

void imposta(const QString &sezione, const QString &chiave, const QString &valore)
{
    SalvaImpostazione(AppWorkstation, sezione, chiave, valore);
}

} // namespace

void ImpostaInstallazionePrivata(const InstallazionePrivata &i)
{
    const QString dir = QDir::cleanPath(i.cartellaDati) + "/";
    for (const QString &sub : {QString(), QString("IN/"), QString("OUT/"), QString("FOTO/")})
        QDir().mkpath(dir + sub);
    imposta("MYSQL", "Driver", "{MySQL ODBC 3.51 Driver}");
    imposta("MYSQL", "Server", "127.0.0.1");
    imposta("MYSQL", "Port", i.porta);
    imposta("MYSQL", "Login", i.utente);
    imposta("MYSQL", "Pwd", i.password);
    imposta("MYSQL", "DBMain", i.dbPrincipale);
    imposta("MYSQL", "DSNMain", "zux4_main");
    imposta("MYSQL", "Option", "3");
    imposta("PERCORSI", "Dir", dir);
    imposta("PERCORSI", "DirIN", dir + "IN/");
    imposta("PERCORSI", "DirOUT", dir + "OUT/");
    imposta("PERCORSI", "DirFOTO", dir + "FOTO/");
    imposta("PARAMETRI", "Sede_id", "1");
    imposta("PARAMETRI", "id_macchina", "1");
    imposta("PARAMETRI", "Azienda", CodiceDimostrazione);
    // The demonstration's grid schema (db/demo_embedded.sql), chosen from the first start.
    imposta("PARAMETRI", "schema_id", "1");
    // Its shipping preferences as the preferences window's "default" sets them: the first export
    // ships at once, with no first-time round through that window.
    imposta("PARAMETRI", "OUT_preferenze", preferenze_spedizione::TestoPredefinito());
    // No FTP server nor web back end comes with the private database: these name the local machine.
    imposta("PARAMETRI", "ftp_host", "http://localhost/");
    imposta("PARAMETRI", "ftp_user", "zux4");
    imposta("PARAMETRI", "ftp_dir", "http://localhost/zux4/");
    // The section code of the configuration screen, scrambled as the program keeps its codes.
    if (!i.codiceAdmin.isEmpty())
        for (const char *sezione : {"admin", "clean"})
            SalvaValoreInstallazione("sezioni", sezione, Fuzioni::CriptaDecripta(i.codiceAdmin, "CRIPTA"));
    SalvaValoreInstallazione("embedded", "port", i.porta);
    SalvaValoreInstallazione("embedded", "site", i.dbSede);
}

bool ImpostaAccountConsole(const QString &utente, const QString &password)
{
    return SalvaValoreInstallazione("query", "utente", utente) &&
           SalvaValoreInstallazione("query", "password", password);
}

void ImpostaCodiceDimostrazione()
{
    if (LeggiImpostazione(AppWorkstation, "PARAMETRI", "Azienda", "").trimmed().isEmpty())
        imposta("PARAMETRI", "Azienda", CodiceDimostrazione);
}

} // namespace main_prg
