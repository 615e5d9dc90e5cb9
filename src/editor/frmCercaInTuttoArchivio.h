#pragma once
// "Call Center": a customer's readings across every work order of the branch, the customer's latest
// readings, and the self-reading the customer gives by telephone.

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace platform {
class FlexGrid;
}

class frmCercaInTuttoArchivio : public QDialog {
    Q_OBJECT
public:
    explicit frmCercaInTuttoArchivio(QWidget *parent = nullptr);

    void Form_Load();
    void btCerca_Click();
    void Griglia_DblClick();
    Q_INVOKABLE void editaRecord(int riga);
    void btSalva_Click();
    void btEsci_Click();

    QString srcEnte, srcPosizione, srcPlacca, srcCognome, srcLocalita;
    int riga_utente = 0;

    QComboBox *cEnti = nullptr, *lRetrocediLav = nullptr;
    QLineEdit *tLocalita = nullptr, *tCodiceUtente = nullptr, *tMatricola = nullptr, *tCognome = nullptr;
    QLineEdit *tLettura = nullptr, *tNota = nullptr;
    QPushButton *btCerca = nullptr, *btEsci = nullptr, *btSalva = nullptr;
    platform::FlexGrid *Griglia = nullptr, *Griglia2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *creaFiltri();
    QWidget *creaInserimento();
    bool caricato_ = false;
};
