#pragma once
// The export window: the imported files of the open work order, the date range and slice of the
// readings to ship, and the button that starts the export run.

#include "export/Esportazione.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace platform {
class FlexGrid;
}

class frm_OUT : public QDialog {
    Q_OBJECT
public:
    explicit frm_OUT(QWidget *parent = nullptr);

    QLabel *lTitolo = nullptr;
    platform::FlexGrid *Griglia_File = nullptr;
    QLabel *lDataIn = nullptr;
    QLabel *lDataOut = nullptr;
    QPushButton *btCalendarioIn = nullptr;
    QPushButton *btCalendarioOut = nullptr;
    QLineEdit *tTrance = nullptr;
    QPushButton *btEsporta = nullptr;
    QPushButton *btEsci = nullptr;
    QProgressBar *bar = nullptr;
    QLabel *lContatore = nullptr;
    QLabel *lInfoCaricamento = nullptr;
    QListWidget *lDebug = nullptr;
    QTimer *TimerApertura = nullptr;

    // The one-shot loading of the file grid (tests call it directly).
    void TimerApertura_Timer();
    void btEsporta_Click();
    void btEsci_Click();
    void btCalendarioIn_Click();
    void btCalendarioOut_Click();
    void COLORA_RIGA(int riga, const QString &colore);
    void MostraDebug(bool mostra);
    // The shipment numbers of a file to send again, chosen by the operator ("3,5"; empty: none).
    QString GetnumeriInvioDaSpedire(qint64 idFile);
    // The outcome of the last run (tests).
    esportazione::EsitoRun UltimoEsito;

private:
    void scegliData(QLabel *etichetta);
    std::vector<esportazione::FileDaSpedire> file_;
};
