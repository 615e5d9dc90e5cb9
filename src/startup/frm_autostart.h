#pragma once
#include <QDialog>

// The splash window of the start: it runs the start-up phases when shown and closes at the end.
class frm_autostart : public QDialog {
    Q_OBJECT
public:
    explicit frm_autostart(QWidget *parent = nullptr);
    // Runs the phases; true when they reached the end (the program goes on), false when the
    // program must end.
    bool EseguiFasi();
};
