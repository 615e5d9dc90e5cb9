#pragma once
// The one-choice picker: a drop-down list under a blue header.

#include "shared/gui/Aspetto.h"
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

class frmImputCombo : public aspetto::DialogoBande {
    Q_OBJECT
public:
    explicit frmImputCombo(QWidget *parent = nullptr);

    void Prepara(const QString &titolo, const QString &testo, const QStringList &voci, int selezionata);

    // The chosen entry after "Conferma" (-1 after "Annulla") and its whole text.
    int Indice = -1;
    QString Selezionato;

    QLabel *img_info = nullptr;
    QComboBox *cCombo = nullptr;
    QPushButton *btSi = nullptr;
    QPushButton *btAnnulla = nullptr;

    void btSi_Click();
    void btAnnulla_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override { btAnnulla_Click(); }
};
