#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;
namespace platform {
class FlexGrid;
}

// The editor of one contract's code translations (supply kinds or accessibility), opened from the
// record-layout editor. Its opener sets Appalto_id and Tabella before showing it.
class frm_Codifiche : public QDialog {
    Q_OBJECT
public:
    explicit frm_Codifiche(QWidget *parent = nullptr);

    qint32 Appalto_id = 0;
    QString Tabella; // "codifica_fornitura" or "codifica_accessibilita"
    bool Vigile_Modifica = false;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    platform::FlexGrid *Griglia = nullptr;
    QPushButton *btOk = nullptr;
    QTimer *Timer1 = nullptr;

    // Shows the in-memory translations of Tabella.
    void Timer1_Timer();
    // Asks the three values of the current row.
    void Griglia_DblClick();
    void btOk_Click();

protected:
    void showEvent(QShowEvent *event) override;
};
