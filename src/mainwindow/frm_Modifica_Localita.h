#pragma once
// The window for editing the coded localities: a shell with its title bar, progress bar and grid;
// it reads and writes nothing yet, and no command of the program opens it.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
namespace platform {
class FlexGrid;
}

class frm_Modifica_Localita : public QDialog {
    Q_OBJECT
public:
    explicit frm_Modifica_Localita(QWidget *parent = nullptr);

    void Form_Load();
    void TimerApertura_Timer();
    void btEsci_Click();

    QPushButton *btEsci = nullptr;
    QProgressBar *bar = nullptr;
    QLabel *lImportazione = nullptr;
    platform::FlexGrid *Griglia = nullptr;
    QTimer *TimerApertura = nullptr;
};
