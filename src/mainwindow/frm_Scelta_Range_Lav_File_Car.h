#pragma once
// The choice of the target when work orders, files and loads are selected together in the main
// window: one grid per kind and one option per kind that has rows. `Scelta` tells what was chosen:
// 0 nothing, 1 the work orders, 2 the files, 3 the loads.

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <array>

class QPushButton;
class QRadioButton;
namespace platform {
class FlexGrid;
}

class frm_Scelta_Range_Lav_File_Car : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Scelta MEMBER Scelta)
public:
    using Voci = QList<QPair<QString, QString>>; // id and name (or description)

    explicit frm_Scelta_Range_Lav_File_Car(QWidget *parent = nullptr);

    void Carica(const Voci &lavorazioni, const Voci &file, const Voci &carichi);
    // The rows selected in the main window's work-order, file and load grids.
    void CaricaDaMain();

    void btOk_Click();
    void btAnnulla_Click();

    int Scelta = 0;
    std::array<platform::FlexGrid *, 3> Griglie{}; // work orders, files, loads
    std::array<QRadioButton *, 3> opzione{};
    QPushButton *btOk = nullptr;
    QPushButton *btAnnulla = nullptr;
};
