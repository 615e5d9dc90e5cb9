#pragma once
// "Apertura Query Salvata": the statements kept in the query folder; "Apri" puts the chosen one into
// the SQL console's box.

#include <QDialog>

class QListWidget;
class QPushButton;
class QPlainTextEdit;

class frmAperturaQuery : public QDialog {
    Q_OBJECT
public:
    frmAperturaQuery(QPlainTextEdit *destinazione, QWidget *parent = nullptr);

    void apri();

    QListWidget *File1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

private:
    QPlainTextEdit *destinazione_;
};
