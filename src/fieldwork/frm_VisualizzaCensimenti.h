#pragma once
// The survey results window: month by month, the customers and meters the readers found on site
// that the client had not sent, filtered by work order and reader.

#include <QDialog>
#include <array>

namespace platform {
class FlexGrid;
}
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

class frm_VisualizzaCensimenti : public QDialog {
    Q_OBJECT
public:
    explicit frm_VisualizzaCensimenti(QWidget *parent = nullptr);

    void TimerApertura_Timer();
    void CaricaLavorazioni();
    void CaricaLetturisti();
    void MOSTRA();
    // "Filtra": the new customers again, once a kind of survey is chosen.
    void cFiltra_Click();
    void RENDICONTI() {}
    void oScelta_Click(int indice);
    void SPEDISCI_UTENTI_EXTRA();
    void SPEDISCI_CENSIMENTO_INDIRIZZO_TROBIGA();

    QLabel *lTitolo = nullptr, *lContatore = nullptr, *lRighe = nullptr;
    QProgressBar *bar = nullptr;
    QPushButton *btEsci = nullptr, *cFiltra = nullptr, *Command2 = nullptr, *btSpeUtenze = nullptr,
                *btSpeIndirizzo = nullptr;
    QComboBox *cMese = nullptr, *cLavorazioni = nullptr, *cLetturisti = nullptr;
    std::array<QRadioButton *, 4> oScelta{};
    QLineEdit *UrlZip = nullptr;
    platform::FlexGrid *griglia_utenze = nullptr, *Griglia_Indirizzi = nullptr, *griglia_rendiconti = nullptr;
    QTimer *TimerApertura = nullptr;

private:
    QFrame *creaTitolo();
    QFrame *creaFiltri();
    QFrame *creaModi();
    QFrame *creaUrl();
    QWidget *creaGriglie();
    void collega();
    void mostraSolo(platform::FlexGrid *griglia);
};
