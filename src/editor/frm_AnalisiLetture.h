#pragma once
// The copy of one work order's results into another's readings, with a grid of what happened.

#include <QDialog>

class QPushButton;
class QTimer;
namespace platform {
class FlexGrid;
}

class frm_AnalisiLetture : public QDialog {
    Q_OBJECT
public:
    explicit frm_AnalisiLetture(QWidget *parent = nullptr);

    QString PercorsoFoto;

    // Without a source and a destination the window is not opened: the box says so.
    static bool ControllaApertura();

    void Form_Load();
    void Timer1_Timer();
    void Command1_Click();
    bool Vai(); // true when the copy was committed

    platform::FlexGrid *griglia = nullptr;
    QPushButton *Command1 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Destination and source: the first and the second work order selected in the main window.
    static bool selezione(QString *sorgente, QString *destinazione);
    bool caricato_ = false;
};
