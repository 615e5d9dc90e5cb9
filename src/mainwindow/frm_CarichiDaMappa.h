#pragma once
// "Creazione carichi da mappa satellitare": the branch's active meter readers beside the map page
// of the workstation's own web server, which draws the open work order's readings of the locality
// (or town) chosen in the main window's grouped view. The page opens in the system's browser.

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
namespace platform {
class FlexGrid;
}

class frm_CarichiDaMappa : public QDialog {
    Q_OBJECT
    // The first selected row of the grouped view, handed by the window that opens this one.
    Q_PROPERTY(QString localita MEMBER localita)
    Q_PROPERTY(QString comune MEMBER comune)
public:
    explicit frm_CarichiDaMappa(QWidget *parent = nullptr);

    void Form_Load();
    void timer_apertura_Timer();
    void CaricaListaLetturisti();
    void CaricaMappa();

    QString localita, comune;
    QString indirizzoMappa; // the page last handed to the browser

    platform::FlexGrid *Griglia_Letturisti = nullptr;
    QFrame *FrameImg = nullptr;
    QLabel *Image1 = nullptr, *lIndirizzo = nullptr;
    QTimer *Timer_Apertura = nullptr;
    QPushButton *Command1 = nullptr;
};
