/*
 * Asks for a user name and a password and leaves both in its fields for the caller; nothing is
 * compared or looked up here. Accedi closes the window as accepted with the text in place, while
 * Annulla empties both fields before rejecting.
 */
#include "shared/frm_login.h"

#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm_login::frm_login(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("frm_login");
    setWindowTitle("Inserisci credenziali");
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 16, 18, 14);
    outer->setSpacing(14);

    auto *form = new QFormLayout;
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    lUtente = new QLabel("Utente:", this);
    lUtente->setObjectName("lUtente");
    tUser = new QLineEdit(this);
    tUser->setObjectName("tUser");
    lPass = new QLabel("Password:", this);
    lPass->setObjectName("lPass");
    tPassowrd = new QLineEdit(this);
    tPassowrd->setObjectName("tPassowrd");
    tPassowrd->setEchoMode(QLineEdit::Password);
    // The number is the character code of the asterisk, shown in place of each typed letter.
    tPassowrd->setStyleSheet("lineedit-password-character: 42;");
    for (QLineEdit *e : {tUser, tPassowrd})
        e->setMinimumSize(220, 26);
    form->addRow(lUtente, tUser);
    form->addRow(lPass, tPassowrd);
    outer->addLayout(form);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    Command1 = aspetto::Bottone("Accedi", "Command1", this);
    Command2 = aspetto::Bottone("Annulla", "Command2", this);
    // With auto-default on, Enter in the user name would also press a button of the dialog,
    // instead of just moving on to the password.
    for (QPushButton *b : {Command1, Command2})
        b->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    outer->addLayout(buttons);
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &frm_login::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frm_login::Command2_Click);
    // Enter in the user name goes on to the password; Enter in the password logs in.
    connect(tUser, &QLineEdit::returnPressed, tPassowrd, qOverload<>(&QWidget::setFocus));
    connect(tPassowrd, &QLineEdit::returnPressed, this, &frm_login::Command1_Click);
}

void frm_login::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    main_prg::CentraForm(this);
    // Done at every showing, so a window used again starts from the user name and not from the
    // field left last.
    tUser->setFocus();
}

void frm_login::Command1_Click()
{
    accept();
}

void frm_login::Command2_Click()
{
    tUser->clear();
    tPassowrd->clear();
    reject();
}
