#pragma once
// The input box: one typed value with a title and a prompt.

#include "shared/gui/Aspetto.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmImputBox : public aspetto::DialogoBande {
    Q_OBJECT
public:
    explicit frmImputBox(QWidget *parent = nullptr);

    // Header, prompt, pre-filled text and masking ("PWD" hides the typing, case ignored).
    void Prepara(const QString &tipo, const QString &titolo, const QString &testo, const QString &predefinito);

    QString Restituzione; // the confirmed text, trimmed; empty after a cancel
    bool Annullato = false;

    QLabel *img_info = nullptr;
    QLabel *img_err = nullptr;
    QLabel *img_avv = nullptr;
    QLineEdit *tTesto = nullptr;
    QPushButton *btSi = nullptr;
    QPushButton *btAnnulla = nullptr;

    void btSi_Click();
    void btAnnulla_Click();
    void Timer1_Timer();

protected:
    void showEvent(QShowEvent *event) override;
    // Escape cancels, as "Annulla" does.
    void reject() override;
};
