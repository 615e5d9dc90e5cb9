#pragma once
// "Cancellazione manuale record contatore su lavorazione master": the plant, the sequence of the
// reading within the plant's master work order, what it names, and the deletion.

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QRadioButton;

class frm_Cancellazione_Record_Lettura : public QDialog {
    Q_OBJECT
public:
    explicit frm_Cancellazione_Record_Lettura(QWidget *parent = nullptr);

    void tSequenza_Event9(); // the look-up, at each change of the sequence or the plant
    void cCancellazione_Click();

    QList<QRadioButton *> oStabilimento;
    QLineEdit *tSequenza = nullptr;
    QLabel *lcodute_mat = nullptr;
    QLabel *ldescrizioneutente = nullptr;

private:
    int stabilimentoScelto() const;
};
