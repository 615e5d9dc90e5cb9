#pragma once
// A command button of the console: its caption wraps over as many lines as the cell needs, as the
// long captions of the console expect; text() stays the caption.

#include <QPushButton>

class BottoneComando : public QPushButton {
public:
    BottoneComando(const QString &testo, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
