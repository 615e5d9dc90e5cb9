#include "mainwindow/frm_Piattaforma_1.h"

#include "mainwindow/settings/Finestre_Servizio.h"
#include "shared/gui/Aspetto.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm_Piattaforma_1::frm_Piattaforma_1(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Piattaforma_1");
    setWindowTitle("Database MySql");
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 14, 16, 14);
    outer->setSpacing(12);

    auto *titolo = new QHBoxLayout;
    auto *icona = new QLabel(this);
    icona->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(40, 40));
    auto *intestazione = new QLabel("Database MySql", this);
    QFont f = intestazione->font();
    f.setBold(true);
    f.setItalic(true);
    f.setPointSizeF(f.pointSizeF() + 3);
    intestazione->setFont(f);
    titolo->addWidget(icona);
    titolo->addWidget(intestazione, 1);
    outer->addLayout(titolo);

    auto *pannello = aspetto::Corpo(this);
    auto *form = new QFormLayout(pannello);
    form->setContentsMargins(16, 14, 16, 14);
    auto campo = [&](const char *nome) {
        auto *e = new QLineEdit(pannello);
        e->setObjectName(QLatin1String(nome));
        e->setMinimumWidth(240);
        return e;
    };
    tDNSMain = campo("tDNSMain");
    tServer = campo("tServer");
    tDbMain = campo("tDbMain");
    tLogin = campo("tLogin");
    tPassword = campo("tPassword");
    tPassword->setEchoMode(QLineEdit::Password);
    cDriver = new QComboBox(pannello);
    cDriver->setObjectName("cDriver");
    cDriver->addItems({"3.5", "5.1"});
    cDriver->setCurrentIndex(-1);
    form->addRow("DSN Main:", tDNSMain);
    form->addRow("Server:", tServer);
    form->addRow("DB Main:", tDbMain);
    form->addRow("Login:", tLogin);
    form->addRow("Password:", tPassword);
    form->addRow("Driver:", cDriver);
    btTestMySqlMAIN = aspetto::Bottone("Testa", "btTestMySqlMAIN", pannello);
    form->addRow(QString(), btTestMySqlMAIN);
    outer->addWidget(pannello);

    tDNSMain->setText(MySql::DSNMain);
    tServer->setText(MySql::Server);
    tDbMain->setText(MySql::DBMain);
    tLogin->setText(MySql::Login);
    connect(btTestMySqlMAIN, &QPushButton::clicked, this, &frm_Piattaforma_1::btTestMySqlMAIN_Click);
}

bool frm_Piattaforma_1::btTestMySqlMAIN_Click()
{
    const main_prg::AzioneFinestra azione("Connessione", "I valori della connessione non sono stati memorizzati.");
    main_prg::AccountMySqlMain a;
    a.dsnMain = tDNSMain->text();
    a.server = tServer->text();
    a.dbMain = tDbMain->text();
    a.login = tLogin->text();
    a.password = tPassword->text();
    a.driver = cDriver->currentText();
    return main_prg::TestaMySqlMain(a);
}
