#pragma once
// The program's users, their rights and client lists, and the action log ("GESTIONE CREDENZIALI E LOG").

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTimer;
namespace platform {
class FlexGrid;
}

class frm_Utilizzatori_Gestione : public QDialog {
    Q_OBJECT
public:
    explicit frm_Utilizzatori_Gestione(QWidget *parent = nullptr);

    void TimerApertura_Timer();
    void AGGIORNA_GRIGLIA();
    void btCrea_Click();
    void Griglia_DblClick(int riga, int colonna);
    void bFiltra_Click();
    void btCalendarioIn_Click();
    void Command1_Click();
    bool Command2_Click();
    void btEsci_Click() { accept(); }

    QTabWidget *Schede = nullptr;
    platform::FlexGrid *Griglia = nullptr;
    QLineEdit *tNome = nullptr;
    QLineEdit *tPassword = nullptr;
    QLabel *lPassword = nullptr;
    QPushButton *btCrea = nullptr;
    QLineEdit *tData1 = nullptr;
    QLineEdit *tData2 = nullptr;
    QPushButton *btCalendarioIn = nullptr;
    QPushButton *Command1 = nullptr;
    QComboBox *cUtilizzatore = nullptr;
    QComboBox *cAzione = nullptr;
    QComboBox *cLavorazione = nullptr;
    QLineEdit *tsequenza = nullptr;
    QPushButton *bFiltra = nullptr;
    QPushButton *Command2 = nullptr;
    platform::FlexGrid *gLog = nullptr;
    QTextEdit *Text1 = nullptr;
    QPushButton *btEsci = nullptr;
    QTimer *TimerApertura = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The grid read again after a stored change.
    void ricarica();
    QWidget *schedaUtenti();
    QWidget *schedaLog();
    bool aperta_ = false;
};
