// zux4-setup: writes the workstation's settings for scripts/run, through the program's own settings
// store (so values are kept exactly as the program keeps them). The password is read from stdin.
//
//   zux4-setup has-server                 exit 0 when the store names a database server
//   zux4-setup get SECTION KEY            prints a setting
//   zux4-setup embedded --port P --user U --main DB --site DB --data DIR   (password on stdin)
//   zux4-setup demo-code                  gives a private installation without a code the demonstration's
//   zux4-setup query-account --user U     names the SQL console's own account (password on stdin)

#include "platform/Paths.h"
#include "startup/Installazione.h"
#include "startup/Installazione_Privata.h"
#include "startup/main_prg_Impostazioni.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: zux4-setup has-server | get SECTION KEY | demo-code | embedded --port P --user U --main DB "
                 "--site DB --data DIR (password and admin code on stdin) | query-account --user U (password on "
                 "stdin)\n");
    return 2;
}

QString argument(const QStringList &args, const QString &name)
{
    int i = int(args.indexOf(name));
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

int embedded(const QStringList &args)
{
    main_prg::InstallazionePrivata i;
    i.porta = argument(args, "--port");
    i.utente = argument(args, "--user");
    i.dbPrincipale = argument(args, "--main");
    i.dbSede = argument(args, "--site");
    i.cartellaDati = argument(args, "--data");
    if (i.porta.isEmpty() || i.utente.isEmpty() || i.dbPrincipale.isEmpty() || i.dbSede.isEmpty() ||
        i.cartellaDati.isEmpty())
        return usage();
    QTextStream in(stdin);
    i.password = in.readLine().trimmed();
    i.codiceAdmin = in.readLine().trimmed();
    return main_prg::ImpostaInstallazionePrivata(i) ? 0 : 1;
}

int queryAccount(const QStringList &args)
{
    const QString utente = argument(args, "--user");
    const QString password = QTextStream(stdin).readLine().trimmed();
    if (utente.isEmpty() || password.isEmpty())
        return usage();
    return main_prg::ImpostaAccountConsole(utente, password) ? 0 : 1;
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
    if (args[0] == "query-account")
        return queryAccount(args);
    if (args[0] == "demo-code") {
        main_prg::ImpostaCodiceDimostrazione();
        return 0;
    }
    return usage();
}
