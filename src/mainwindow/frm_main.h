#pragma once
#include <QMainWindow>

// The program's main window: the start of the program and the home of the work-order, file, load
// and readings panels.
class frm_main : public QMainWindow {
    Q_OBJECT
public:
    explicit frm_main(QWidget *parent = nullptr);
};
