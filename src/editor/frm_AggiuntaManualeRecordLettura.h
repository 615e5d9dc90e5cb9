#pragma once
// "AGGIUNTA MANUALE RECORD LETTURA": one reading typed by hand for a new meter of the work order
// open in the main window.

#include "editor/Record_Manuale.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class frm_AggiuntaManualeRecordLettura : public QDialog {
    Q_OBJECT
public:
    explicit frm_AggiuntaManualeRecordLettura(QWidget *parent = nullptr);

    void Form_Load();
    void TimerApertura_Timer();
    void btSalva_Click();
    void btEsci_Click();

    QLabel *lLavorazione = nullptr;
    QComboBox *cUtenza = nullptr, *cMisura = nullptr;
    QLineEdit *tIndirizzo = nullptr, *tcivico = nullptr, *tUtente = nullptr, *tMatricola = nullptr;
    QLineEdit *tLatitudine = nullptr, *tLongitudine = nullptr, *tLocalita = nullptr, *tComune = nullptr;
    QLineEdit *tUbicazione = nullptr, *tID = nullptr, *tTipo = nullptr;
    QRadioButton *OA = nullptr, *OG = nullptr, *OE = nullptr;
    QPushButton *btSalva = nullptr, *btEsci = nullptr;
    QTimer *TimerApertura = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    manuale::Dati dati() const;
    void mostraRiga(QWidget *campo, bool visibile);
    QHash<QWidget *, QLabel *> etichette_;
    bool caricato_ = false;
};
