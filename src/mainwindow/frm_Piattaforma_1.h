#pragma once
// A stand-alone panel with the main database's connection fields and a test of them.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class frm_Piattaforma_1 : public QDialog {
    Q_OBJECT
public:
    explicit frm_Piattaforma_1(QWidget *parent = nullptr);

    QLineEdit *tDNSMain = nullptr;
    QLineEdit *tServer = nullptr;
    QLineEdit *tDbMain = nullptr;
    QLineEdit *tLogin = nullptr;
    QLineEdit *tPassword = nullptr;
    QComboBox *cDriver = nullptr;
    QPushButton *btTestMySqlMAIN = nullptr;

    // "Testa": stores the fields and tests the main connection.
    bool btTestMySqlMAIN_Click();
};
