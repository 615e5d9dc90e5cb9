#pragma once
// The street directory of one client: search, add, change and delete its streets.

#include "addresses/Stradario.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
namespace platform {
class FlexGrid;
}

class frmStradarioBOVINTAEnergia : public QDialog {
    Q_OBJECT
public:
    explicit frmStradarioBOVINTAEnergia(QWidget *parent = nullptr);

    void TimerApertura_Timer();
    void CaricaStradario();
    void CercaStradario();
    void PulisciCampi();
    void btNuovo_Click();
    void btEdita_Click();
    void btSalva_Click();
    void btCancella_Click();

    QLabel *lblid = nullptr;
    QLineEdit *tCodiceH2o = nullptr, *tcodiceGas = nullptr, *tCodiceZux = nullptr, *tToponimo = nullptr;
    QPlainTextEdit *tdescrizione = nullptr, *tdescrizionecompleta = nullptr;
    QPushButton *btCerca = nullptr, *btPulisciCampi = nullptr, *btEdita = nullptr, *btNuovo = nullptr;
    QPushButton *btCancella = nullptr, *btSalva = nullptr;
    platform::FlexGrid *grdStradario = nullptr;
    QTimer *TimerApertura = nullptr;

private:
    QGroupBox *creaRicerca();
    void creaComandi(QGroupBox *f);
    void collega();
    stradario::Campi campi() const;
    void mostra(const QVector<stradario::Riga> &righe);
    void cerca(const stradario::Campi &filtro); // the rows that match, or every row
    bool rigaScelta();                          // the row check of EDITA and ELIMINA
    void CaricaCampiDaRiga();
    void ricarica(int riga); // the whole directory again, the current row kept by number
};
