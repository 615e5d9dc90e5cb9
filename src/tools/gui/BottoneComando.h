#pragma once
// A command button of the console: its caption wraps over as many lines as the cell needs, as the
// long captions of the console expect; text() stays the caption.

#include <QPushButton>

class BottoneComando : public QPushButton {
public:
    BottoneComando(const QString &testo, QWidget *parent);
    // Where the caption is drawn, across as many lines as it needs.
    QRect areaDidascalia() const { return rect().adjusted(3, 1, -3, -1); }

protected:
    void paintEvent(QPaintEvent *event) override;
};
