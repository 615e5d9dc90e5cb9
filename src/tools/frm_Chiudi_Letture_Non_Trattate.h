#pragma once
// "CHIUDI LETTURE NON TRATTATE": closes the untreated readings of the work order selected in the
// main window's list, by state and accessibility, with the cause the operator chooses.

#include "tools/Chiusura_Non_Trattate.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

class frm_Chiudi_Letture_Non_Trattate : public QDialog {
    Q_OBJECT
public:
    explicit frm_Chiudi_Letture_Non_Trattate(QWidget *parent = nullptr);

    void TimerApertura_Timer(); // the work order and the counts, once after opening
    void btEsegui_Click();

    QLabel *lLavorazione = nullptr;
    QList<QCheckBox *> cStato;
    QList<QRadioButton *> oAcc;
    QList<QRadioButton *> oAzione;
    QLineEdit *tNota = nullptr;
    QLineEdit *tData = nullptr;
    QLineEdit *tora = nullptr;
    QPushButton *btEsegui = nullptr;
    QPushButton *btEsci = nullptr;
    QProgressBar *bar = nullptr;
    QTimer *TimerApertura = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *creaFiltri();
    QWidget *creaAzione();
    funzioni_speciali::LavorazioneDaChiudere lav_;
};
