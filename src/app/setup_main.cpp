// zux4-setup: writes the workstation's settings for scripts/run, through the program's own settings
// store (so values are kept exactly as the program keeps them). The password is read from stdin.
//
//   zux4-setup has-server                 exit 0 when the store names a database server
//   zux4-setup get SECTION KEY            prints a setting
//   zux4-setup embedded --port P --user U --main DB --site DB --data DIR   (password on stdin)

#include "platform/Paths.h"
#include "shared/Fuzioni_Cripta.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Impostazioni.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: zux4-setup has-server | get SECTION KEY | embedded --port P --user U --main DB "
                         "--site DB --data DIR (password and admin code on stdin)\n");
    return 2;
}

QString argument(const QStringList &args, const QString &name)
{
    int i = int(args.indexOf(name));
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

void set(const QString &section, const QString &key, const QString &value)
{
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, section, key, value);
}

int embedded(const QStringList &args)
{
    const QString port = argument(args, "--port"), user = argument(args, "--user"), mainDb = argument(args, "--main"),
                  siteDb = argument(args, "--site"), data = argument(args, "--data");
    if (port.isEmpty() || user.isEmpty() || mainDb.isEmpty() || siteDb.isEmpty() || data.isEmpty())
        return usage();
    QTextStream in(stdin);
    const QString password = in.readLine().trimmed();
    const QString codiceAdmin = in.readLine().trimmed();
    const QString dir = QDir::cleanPath(data) + "/";
    for (const QString &sub : {QString(), QString("IN/"), QString("OUT/"), QString("FOTO/")})
        QDir().mkpath(dir + sub);
    set("MYSQL", "Driver", "{MySQL ODBC 3.51 Driver}");
    set("MYSQL", "Server", "127.0.0.1");
    set("MYSQL", "Port", port);
    set("MYSQL", "Login", user);
    set("MYSQL", "Pwd", password);
    set("MYSQL", "DBMain", mainDb);
    set("MYSQL", "DSNMain", "zux4_main");
    set("MYSQL", "Option", "3");
    set("PERCORSI", "Dir", dir);
    set("PERCORSI", "DirIN", dir + "IN/");
    set("PERCORSI", "DirOUT", dir + "OUT/");
    set("PERCORSI", "DirFOTO", dir + "FOTO/");
    set("PARAMETRI", "Sede_id", "1");
    set("PARAMETRI", "id_macchina", "1");
    // The demonstration's grid schema (db/demo_embedded.sql), chosen from the first start.
    set("PARAMETRI", "schema_id", "1");
    // No FTP server nor web back end comes with the embedded database: these name the local machine.
    set("PARAMETRI", "ftp_host", "http://localhost/");
    set("PARAMETRI", "ftp_user", "zux4");
    set("PARAMETRI", "ftp_dir", "http://localhost/zux4/");
    // The section code of the configuration screen, scrambled as the program keeps its codes.
    if (!codiceAdmin.isEmpty())
        for (const char *sezione : {"admin", "clean"})
            main_prg::SalvaValoreInstallazione("sezioni", sezione, Fuzioni::CriptaDecripta(codiceAdmin, "CRIPTA"));
    main_prg::SalvaValoreInstallazione("embedded", "port", port);
    main_prg::SalvaValoreInstallazione("embedded", "site", siteDb);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    if (args[0] == "has-server")
        return main_prg::LeggiImpostazione(main_prg::AppWorkstation, "MYSQL", "Server", "").trimmed().isEmpty() ? 1 : 0;
    if (args[0] == "get" && args.size() == 3) {
        std::printf("%s\n", qPrintable(main_prg::LeggiImpostazione(main_prg::AppWorkstation, args[1], args[2], "")));
        return 0;
    }
    if (args[0] == "get-installation" && args.size() == 3) {
        std::printf("%s\n", qPrintable(main_prg::ValoreInstallazione(args[1], args[2])));
        return 0;
    }
    if (args[0] == "embedded")
        return embedded(args);
    return usage();
}
