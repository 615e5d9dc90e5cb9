#pragma once
// One client's extra reading data: the work order's faults, notices and administrators in a grid,
// and the photo of the cell clicked.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
namespace platform {
class FlexGrid;
}

class frm_KQ : public QDialog {
    Q_OBJECT
public:
    explicit frm_KQ(QWidget *parent = nullptr);

    void Form_Load();
    void cMostra_Click();
    void Griglia_Click(int riga, int colonna);

    QComboBox *cLavorazioni = nullptr;
    QPushButton *cMostra = nullptr;
    platform::FlexGrid *Griglia = nullptr;
    QLabel *WB_0 = nullptr, *lAiuto = nullptr;
    int fotoMostrata = -1; // the photo number of the last request, for the tests
};
