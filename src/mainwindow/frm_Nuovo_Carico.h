#pragma once
// The new-load dialog: the operator picks one of the branch's active readers, the dates, a
// description and, under delibera 218, the visit day and time band; "Crea" files the load under the
// open work order (or, in whole-work-order mode, gives the selected work orders to that reader).

#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class FlexGrid;
}

class frm_Nuovo_Carico : public QDialog {
    Q_OBJECT
public:
    explicit frm_Nuovo_Carico(QWidget *parent = nullptr);

    // Set when the dialog was closed with "x".
    bool Annullato = false;
    // The load "Crea" made; "0" when none (closed, refused, or the insert failed).
    QString NuovoCaricoId = QStringLiteral("0");
    QString NuovoCaricoTerminale; // the terminal of the load made
    // The main window's whole-work-order command is shown (the plan checks are then skipped).
    bool AssegnazioneVisibile = false;
    // Whole-work-order mode: gives the selected work orders to the terminal with these texts.
    std::function<void(const QString &terminale, const QString &descrizione, const QString &dataIn,
                       const QString &dataOut)>
        AssegnaLavorazioni;

    void Form_Load();
    void CaricaListaLetturisti();
    void btCalendarioIn_Click();
    void btCalendarioOut_Click();
    void Command1_Click();
    void Command2_Click();
    void btCrea_Click();
    void btEsci_Click();
    void Griglia_Letturisti_DblClick(int riga);

    platform::FlexGrid *Griglia_Letturisti = nullptr;
    QLabel *lDataIn = nullptr;
    QLabel *lDataOut = nullptr;
    QPushButton *btCalendarioIn = nullptr;
    QPushButton *btCalendarioOut = nullptr;
    QLineEdit *tDescrizione = nullptr;
    QLabel *Label6 = nullptr;
    QGroupBox *f218 = nullptr;
    QLabel *lDataP = nullptr;
    QPushButton *Command1 = nullptr;
    QComboBox *cfascia_oraria = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *btCrea = nullptr;
    QPushButton *btEsci = nullptr;

protected:
    void reject() override; // Esc and the close box are "x"

private:
    void scegliData(QLabel *etichetta);
};
