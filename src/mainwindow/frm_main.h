#pragma once
#include <QMainWindow>
#include <QString>

namespace platform {
class FlexGrid;
}

// The program's main window: the start of the program and the home of the work-order, file, load
// and readings panels.
class frm_main : public QMainWindow {
    Q_OBJECT
public:
    explicit frm_main(QWidget *parent = nullptr);
    ~frm_main() override;

    // The main window of the program (the last one created); nullptr when there is none.
    static frm_main *Istanza();

    // ---- work-order, file and load panels ----
    // Work orders: columns keyed "lav" (number), "id", "nome", "ente" (client name).
    platform::FlexGrid *Griglia_Lav = nullptr;
    // The open work order's imported files, cells placed by key (the SEL count has no key).
    platform::FlexGrid *Griglia_File = nullptr;
    // One row: the totals of the listed files.
    platform::FlexGrid *Griglia_Totali_File = nullptr;
    // The open work order's loads, newest first, column "id".
    platform::FlexGrid *Griglia_Carichi = nullptr;
    // The file filter of the readings grid: " and indice_file in (...) " or empty.
    QString qFile;

private:
    void CreaGriglieLavorazioni();
};
