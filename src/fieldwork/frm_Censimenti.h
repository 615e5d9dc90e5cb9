#pragma once
// The survey editor: the survey request string of one work order, or of several at once, ticked
// item by item in a grid; every click is written at once to the work orders and to their readings.
// The opener sets the property Lavorazioni ("(7)" or "(7,9)").

#include "fieldwork/surveys/Censimenti_Griglia.h"

#include <QDialog>

namespace platform {
class FlexGrid;
}
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

class frm_Censimenti : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Lavorazioni MEMBER Lavorazioni)
public:
    explicit frm_Censimenti(QWidget *parent = nullptr);

    void TimerApertura_Timer();
    void CaricaCensimentiDiUnaLavorazione();
    void ResetGriglia();
    void RaccogliCensimentiDaGriglia();
    // A click on a grid cell: the grid has already toggled its check box.
    void Griglia_Censimenti_Click(int riga, int colonna);
    void btEsci_Click();

    QString Lavorazioni, Censimenti;
    QLabel *lTitolo = nullptr;
    platform::FlexGrid *Griglia_Censimenti = nullptr;
    QPushButton *btEsci = nullptr;
    QTimer *TimerApertura = nullptr;

private:
    QFrame *creaTitolo();
    platform::FlexGrid *creaGriglia();
    void collega();
    bool unaLavorazione() const { return !Lavorazioni.contains(','); }
    // False while the one work order's stored string could not be read and nothing was clicked:
    // closing must not then overwrite its readings' strings with an empty grid.
    bool daScrivereInChiusura_ = true;
    campo::GrigliaCensimenti leggiGriglia() const;
    void mostraGriglia(const campo::GrigliaCensimenti &g);
};
