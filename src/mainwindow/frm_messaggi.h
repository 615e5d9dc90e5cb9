#pragma once
// The messages sent to the terminals of the chosen meter readers.

#include <QDialog>
#include <QStringList>

class QTableWidget;

class frm_messaggi : public QDialog {
    Q_OBJECT
public:
    // `numeri`: the terminal numbers of the readers chosen in the readers' grid.
    explicit frm_messaggi(const QStringList &numeri, QWidget *parent = nullptr);

    // Fills the grid, newest message first (run when the window loads).
    bool Riempi();

    QTableWidget *grglia_messaggi_terminali = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QStringList numeri_;
    bool riempita_ = false;
};
