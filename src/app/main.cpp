#include "app/Registro_Aree.h"
#include "mainwindow/frm_main.h"
#include "platform/Process.h"
#include "platform/QtTranslations.h"
#include "platform/RunFolders.h"
#include "platform/gui/Application.h"
#include "shared/gui/PortaInterattiva.h"
#include "startup/main_prg_Log.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    platform::endHelpersOnSignals();
    platform::Application app(argc, argv);
    QApplication::setApplicationName("Zux 4");
    // What runs killed before they could clean up left in the temporary folders.
    QStringList basi{QDir::tempPath(), QStringLiteral("/tmp")};
    basi.removeDuplicates(); // TMPDIR unset: one folder
    for (const QString &base : basi)
        platform::removeFoldersOfEndedRuns(base);
    platform::installQtTranslations(app);
    PortaInterattiva port;
    ui::setPort(&port);
    main_prg::CollegaLogStrumenti();
    registro::aree();
    frm_main window;
    // The window shows itself once the start-up steps of its opening timer have run.
    window.Form_Load();
    int rc = QApplication::exec();
    main_prg::ScriviLogInAttesa();
    ui::setPort(nullptr);
    return rc;
}
