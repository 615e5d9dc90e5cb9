#pragma once
// The export preferences window: one box per position of the 30-character preference text; "ok"
// stores the text, "default" sets the default profile.

#include "import/setup/Preferenze_Out.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;

class frm_OUT_Preferenze : public QDialog {
    Q_OBJECT
public:
    explicit frm_OUT_Preferenze(QWidget *parent = nullptr);

    // Sets the boxes from the preference text in memory.
    void RefreshPreferenze();
    void btDefault_Click();
    void btEsci_Click();
    // The user ticked or unticked the box of a position.
    void cOpzioni_Click(int posizione);

    // Index = position 1 to 30; position 24 has no box (nullptr).
    std::array<QCheckBox *, preferenze::Posizioni + 1> cOpzioni{};
    QPushButton *btDefault = nullptr;
    QPushButton *btEsci = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override; // the window closes only through "ok"

private:
    preferenze::Caselle Caselle() const;
    void Imposta(const preferenze::Caselle &caselle);
};
