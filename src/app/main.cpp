#include "editor/Registro.h"
#include "mainwindow/frm_main.h"
#include "readers/Registro.h"
#include "shared/gui/PortaInterattiva.h"
#include "shared/gui/frm_Settings.h"
#include "startup/frm_autostart.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zux 4");
    PortaInterattiva port;
    ui::setPort(&port);
    frm_autostart::ApriConfigurazione = &frm_Settings::Mostra;
    registro::editor();
    registro::letturisti();
    frm_main window;
    // The window shows itself once the start-up steps of its opening timer have run.
    window.Form_Load();
    int rc = QApplication::exec();
    ui::setPort(nullptr);
    return rc;
}
