#pragma once
// The contract list ("Gestione Appalti"): every row of the contract table with every column; a
// double-click on a row opens the editor of that contract.

#include "import/setup/Config_Appalti.h"

#include <QDialog>

class QLabel;
class QPushButton;
namespace platform {
class FlexGrid;
}

class frm_Config_Appalti : public QDialog {
    Q_OBJECT
public:
    explicit frm_Config_Appalti(QWidget *parent = nullptr);

    // Reloads the list from the database.
    void Refresh_Griglia();
    void Griglia_DblClick();
    void btEsci_Click();

    // The table's columns as the list shows them, and the texts of the list's current row.
    const QList<config_appalti::Colonna> &Colonne() const { return colonne_; }
    QStringList RigaCorrente() const;

    platform::FlexGrid *Griglia = nullptr;
    QPushButton *btEsci = nullptr;
    QLabel *lSuggerimento = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<config_appalti::Colonna> colonne_;
};
