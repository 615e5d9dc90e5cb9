#include "mainwindow/frm_main.h"
#include "platform/gui/InteractivePort.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zux 4");
    ui::InteractivePort port;
    ui::setPort(&port);
    frm_main window;
    window.show();
    int rc = QApplication::exec();
    ui::setPort(nullptr);
    return rc;
}
