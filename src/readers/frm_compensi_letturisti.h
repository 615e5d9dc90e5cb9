#pragma once
// The pay rates of one terminal: list, add, change and delete them, or set one rate for every
// active reader. The opener fills the terminal and the reader's name.

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;
namespace platform {
class FlexGrid;
}

class frm_compensi_letturisti : public QDialog {
    Q_OBJECT
    // The opener sets these by name before showing the window.
    Q_PROPERTY(QString tTerminale READ terminale WRITE impostaTerminale)
    Q_PROPERTY(QString tLetturista READ letturista WRITE impostaLetturista)
public:
    explicit frm_compensi_letturisti(QWidget *parent = nullptr);

    void Form_Load();
    void TimerApertura_Timer();
    void AGGIORNA_GRIGLIA();
    void cCompenso_Click();
    void Command1_Click();
    // Grid rows from 1, as the grid numbers them.
    void Griglia_DblClick(int riga, int colonna);
    void btEsci_Click() { accept(); }

    QString terminale() const;
    void impostaTerminale(const QString &t);
    QString letturista() const;
    void impostaLetturista(const QString &n);

    QLineEdit *tLetturista = nullptr;
    QLineEdit *tTerminale = nullptr;
    QComboBox *cTipologia = nullptr;
    QLineEdit *tImporto = nullptr;
    QPushButton *cCompenso = nullptr;
    QPushButton *Command1 = nullptr;
    platform::FlexGrid *Griglia = nullptr;
    QPushButton *btEsci = nullptr;
    QTimer *TimerApertura = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The grid read again after a stored change.
    void ricarica();
    QWidget *frameDati();
    QWidget *frameComandi();
    void collega();
    bool leggiCompenso(qint64 &centesimi);
    bool aperta_ = false;
};
