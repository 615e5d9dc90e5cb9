#include "app/Registro_Aree.h"
#include "mainwindow/frm_main.h"
#include "platform/Process.h"
#include "platform/QtTranslations.h"
#include "shared/gui/PortaInterattiva.h"
#include "startup/main_prg_Log.h"

#include <QApplication>

int main(int argc, char **argv)
{
    platform::endHelpersOnSignals();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zux 4");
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
