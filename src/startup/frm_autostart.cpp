#include "startup/frm_autostart.h"

frm_autostart::frm_autostart(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_autostart");
    setWindowTitle("Autostart");
}

bool frm_autostart::EseguiFasi() { return true; }
