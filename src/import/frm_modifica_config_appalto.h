#pragma once
// The editor of one contract of the contract list: one row per column with its value; a double-click
// changes a value, "Applica" writes the changed columns.

#include <QDialog>

class QLabel;
class QPushButton;
class frm_Config_Appalti;
namespace platform {
class FlexGrid;
}

class frm_modifica_config_appalto : public QDialog {
    Q_OBJECT
public:
    // Edits the list's current row.
    explicit frm_modifica_config_appalto(frm_Config_Appalti *lista);

    void riempiGriglia();
    void Griglia_DblClick();
    void btApplica_Click();
    void btAnnulla_Click();

    platform::FlexGrid *Griglia = nullptr;
    QPushButton *btApplica = nullptr;
    QPushButton *btAnnulla = nullptr;
    QLabel *lTitolo = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QStringList Valori() const;

    frm_Config_Appalti *lista_;
    QStringList originali_; // the values as the list showed them
};
