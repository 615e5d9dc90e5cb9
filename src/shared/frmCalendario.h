#pragma once
// The date picker: one month of day buttons with month and year navigation.

#include "shared/windows/Calendario.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QVector>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

class frmCalendario : public QDialog {
    Q_OBJECT
public:
    explicit frmCalendario(QWidget *parent = nullptr);

    // The start date of the next showing, under the name the windows use (calendario::datainiziale).
    static inline QString &datainiziale = calendario::datainiziale;

    // Title and start date (as the caller wrote it; today when it is not a date).
    void Prepara(const QString &titolo, const QString &dataDiPartenza);
    // Fills the day buttons for the month and year chosen in the two lists.
    void DisegnaMese();
    // Confirms the date on show and closes.
    void ConfermaData();

    // The confirmed date; empty when the window was closed without confirming.
    QString Confermata;
    // Two clicks on one day within this time choose it.
    int SogliaDoppioClickMs = 500;

    QComboBox *cmbMese = nullptr;
    QComboBox *cmbAnno = nullptr;
    QPushButton *btMesePrima = nullptr;
    QPushButton *btMeseDopo = nullptr;
    QPushButton *btAnnoPrima = nullptr;
    QPushButton *btAnnoDopo = nullptr;
    QVector<QPushButton *> cmdDay; // 42 buttons, six weeks from Monday
    QLabel *ldatascelta = nullptr;
    QPushButton *btOk = nullptr;

    void cmdDay_Click(int indice);
    void btMesePrima_Click();
    void btMeseDopo_Click();
    void btAnnoPrima_Click();
    void btAnnoDopo_Click();
    void btOk_Click() { ConfermaData(); }

    int Anno() const;
    int Mese() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void segnaScelto();

    std::array<QString, 42> date_;
    int giornoIniziale_ = 1;
    int ultimoBottone_ = -1;
    bool primoClick_ = false;
    QElapsedTimer clickTime_;
};
