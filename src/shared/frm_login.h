/*
 * Declares a dialog with public input fields: after an accepted close the caller reads tUser and
 * tPassowrd directly, as there is no separate result object.
 */
#pragma once
// The login window: user name and password.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frm_login : public QDialog {
    Q_OBJECT
public:
    explicit frm_login(QWidget *parent = nullptr);

    QLabel *lUtente = nullptr;
    QLineEdit *tUser = nullptr;
    QLabel *lPass = nullptr;
    QLineEdit *tPassowrd = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    void Command1_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent *event) override;
};
