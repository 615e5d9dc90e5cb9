#pragma once
// The re-dating window: the check mark and states that choose readings of the open work order,
// the new reading dates, and one button that writes them and has the server stamp the photos
// again; its caption counts the readings chosen and then shows the progress.

#include "photos/maintenance/CambioDataFoto.h"

#include <QDialog>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class frm_CambioDataFoto : public QDialog {
    Q_OBJECT
public:
    explicit frm_CambioDataFoto(QWidget *parent = nullptr);

    void timer_apertura_Timer();
    void AggiornaScrittaCommand();
    void Command1_Click();
    void btSovraimprimiGenerale_Click();
    foto::SceltaCambio Scelta() const;

    QLabel *Label15 = nullptr, *lLavorazione = nullptr, *Label5 = nullptr, *Label8 = nullptr, *lProcesso = nullptr;
    QComboBox *cFlag = nullptr;
    QLineEdit *Text2 = nullptr, *Text3 = nullptr;
    std::array<QRadioButton *, 3> oStato{};
    QPushButton *Command1 = nullptr, *btSovraimprimiGenerale = nullptr, *btEsci = nullptr;
    QTimer *Timer_Apertura = nullptr;
    QFrame *pannelloGenerale = nullptr;

private:
    QWidget *creaTitolo();
    QWidget *creaLavorazione();
    QWidget *creaScelte();
    QWidget *creaPannelloGenerale();
    void collega();
    void didascalia(const QString &testo);
};
