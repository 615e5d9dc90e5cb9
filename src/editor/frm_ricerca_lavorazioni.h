/*
 * Declares the search dialog: creaFiltri makes the filter widgets during construction, the first
 * show fills them once, and btApplica_Click turns them into rows of Griglia.
 */
#pragma once
// "RICERCHE": one meter or customer across every work order of the branch; a result opens in the
// reading editor.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class FlexGrid;
}

class frm_ricerca_lavorazioni : public QDialog {
    Q_OBJECT
public:
    explicit frm_ricerca_lavorazioni(QWidget *parent = nullptr);
    ~frm_ricerca_lavorazioni() override;

    void Form_Load();
    void btApplica_Click();
    void Griglia_DblClick();
    void btEsci_Click();

    // Set by Form_Load and passed on with each search.
    bool AttivazionePdp = false;
    QComboBox *cEnti = nullptr;
    // In number order: pdr, codice utente, utenza, matricola, pdp.
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
    QCheckBox *cPDR = nullptr, *cCodUtente = nullptr, *cParolaIntera = nullptr, *cMatricola = nullptr, *cPDP = nullptr;
    QLabel *Label2 = nullptr, *lPdp = nullptr;
    QPushButton *btApplica = nullptr, *btEsci = nullptr;
    platform::FlexGrid *Griglia = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *creaFiltri();
    // Stops a second show from reloading the client list.
    bool caricato_ = false;
};
