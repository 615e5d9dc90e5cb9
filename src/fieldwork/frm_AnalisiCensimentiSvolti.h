#pragma once
// The location survey check of the work order selected in the main window: the read meters whose
// surveyed location differs from the previous visit's, with a double-click to correct one.

#include <QDialog>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
namespace platform {
class FlexGrid;
}

class frm_AnalisiCensimentiSvolti : public QDialog {
    Q_OBJECT
public:
    explicit frm_AnalisiCensimentiSvolti(QWidget *parent = nullptr);

    void TimerApertura_Timer();
    void btAvviaAnalisi_Click();
    void Griglia_Click();
    void Griglia_DblClick();

    QComboBox *cCensimento = nullptr;
    QPushButton *btAvviaAnalisi = nullptr, *btEsci = nullptr;
    QLabel *lTitolo = nullptr, *lAtt = nullptr, *lRiga = nullptr, *lbar = nullptr;
    QProgressBar *bar = nullptr;
    platform::FlexGrid *Griglia = nullptr;
    QTimer *TimerApertura = nullptr;

private:
    QWidget *creaTitolo();
    QWidget *creaComandi();
    void collega();
    void mostraConteggio(int riga);
    QString lavorazioneAnalizzata_;
};
