#include "mainwindow/frm_main.h"

frm_main::frm_main(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("frm_main");
    setWindowTitle("Zux 4");
    resize(1280, 800);
}
