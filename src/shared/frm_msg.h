#pragma once
// The program's message window: warnings, errors, information, yes/no questions and the modeless
// "+" notice of a long step.

#include "shared/gui/Aspetto.h"

class QLabel;
class QPushButton;

class frm_msg : public aspetto::DialogoBande {
    Q_OBJECT
public:
    explicit frm_msg(QWidget *parent = nullptr);

    // Title, text and the look of the message type (compared exactly; unknown types inform).
    void Presenta(const QString &tipo, const QString &titolo, const QString &testo);

    // The answer to the last question: set by Si, cleared by No, untouched by Ok.
    bool Si = false;

    QLabel *img_err = nullptr;
    QLabel *img_info = nullptr;
    QLabel *img_quest = nullptr;
    QLabel *img_avv = nullptr;
    QPushButton *btSi = nullptr;
    QPushButton *btNo = nullptr;
    QPushButton *btOk = nullptr;

    void btSi_Click();
    void btNo_Click();
    void btOk_Click();

protected:
    void showEvent(QShowEvent *event) override;
    // Escape: a message closes as by Ok, a question answers No; the notice "+" stays.
    void reject() override;
};
