#include "startup/Installazione_Privata.h"

#include "shared/Preferenze_Spedizione.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Impostazioni.h"

#include <QDir>

namespace main_prg {

bool ImpostaInstallazionePrivata(const InstallazionePrivata &i)
{
    const QString dir = QDir::cleanPath(i.cartellaDati) + "/";
    for (const QString &sub : {QString(), QString("IN/"), QString("OUT/"), QString("FOTO/")})
        QDir().mkpath(dir + sub);
    // One write: the workstation's settings stored whole, or none of them.
    const bool impostata = SalvaImpostazioni(
        AppWorkstation, {
                            {"MYSQL", "Driver", "{MySQL ODBC 3.51 Driver}"},
                            {"MYSQL", "Server", "127.0.0.1"},
                            {"MYSQL", "Port", i.porta},
                            {"MYSQL", "Login", i.utente},
                            {"MYSQL", "Pwd", i.password},
                            {"MYSQL", "DBMain", i.dbPrincipale},
                            {"MYSQL", "DSNMain", "zux4_main"},
                            {"MYSQL", "Option", "3"},
                            {"PERCORSI", "Dir", dir},
                            {"PERCORSI", "DirIN", dir + "IN/"},
                            {"PERCORSI", "DirOUT", dir + "OUT/"},
                            {"PERCORSI", "DirFOTO", dir + "FOTO/"},
                            {"PARAMETRI", "Sede_id", "1"},
                            {"PARAMETRI", "id_macchina", "1"},
                            {"PARAMETRI", "Azienda", CodiceDimostrazione},
                            // The demonstration's grid schema (db/demo_embedded.sql), chosen from the first start.
                            {"PARAMETRI", "schema_id", "1"},
                            // Its shipping preferences as the preferences window's "default" sets them: the first
                            // export ships at once, with no first-time round through that window.
                            {"PARAMETRI", "OUT_preferenze", preferenze_spedizione::TestoPredefinito()},
                            // No FTP server nor web back end comes with the private database: these name the local
                            // machine.
                            {"PARAMETRI", "ftp_host", "http://localhost/"},
                            {"PARAMETRI", "ftp_user", "zux4"},
                            {"PARAMETRI", "ftp_dir", "http://localhost/zux4/"},
                        });
    if (!impostata)
        return false;
    // The section code of the configuration screen, scrambled as the program keeps its codes.
    if (!i.codiceAdmin.isEmpty())
        for (const char *sezione : {"admin", "clean"})
            if (!SalvaValoreInstallazione("sezioni", sezione, Fuzioni::CriptaDecripta(i.codiceAdmin, "CRIPTA")))
                return false;
    return SalvaValoreInstallazione("embedded", "port", i.porta) &&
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
        SalvaImpostazione(AppWorkstation, "PARAMETRI", "Azienda", CodiceDimostrazione);
}

} // namespace main_prg
