#include "shared/frmImputBox.h"

#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/text/Fuzioni_Testo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmImputBox::frmImputBox(QWidget *parent)
    : aspetto::DialogoBande(parent, Qt::FramelessWindowHint | Qt::Dialog, aspetto::Blu, 2)
{
    setObjectName("frmImputBox");
    setMinimumWidth(469);
    img_err = aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxCritical, "img_err");
    img_avv = aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxWarning, "img_avv");
    img_info = aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxInformation, "img_info");
    img_info->show();
    tTesto = new QLineEdit(Frame2);
    tTesto->setObjectName("tTesto");
    tTesto->setMinimumHeight(26);
    corpo->addWidget(tTesto);
    btSi = aspetto::Bottone("Conferma", "btSi", Frame2);
    btAnnulla = aspetto::Bottone("Annulla", "btAnnulla", Frame2);
    // Neither button is a default: Enter confirms only from the text box.
    for (QPushButton *p : {btSi, btAnnulla}) {
        p->setAutoDefault(false);
        p->setDefault(false);
    }
    RigaBottoni({btSi, btAnnulla});
    setTabOrder(tTesto, btSi);
    setTabOrder(btSi, btAnnulla);

    connect(btSi, &QPushButton::clicked, this, &frmImputBox::btSi_Click);
    connect(btAnnulla, &QPushButton::clicked, this, &frmImputBox::btAnnulla_Click);
    connect(tTesto, &QLineEdit::returnPressed, this, &frmImputBox::btSi_Click);
}

void frmImputBox::Prepara(const QString &tipo, const QString &titolo, const QString &testo, const QString &predefinito)
{
    const bool maschera = tipo.compare("PWD", Qt::CaseInsensitive) == 0;
    tTesto->setEchoMode(maschera ? QLineEdit::Password : QLineEdit::Normal);
    // The program's masks show "*".
    tTesto->setStyleSheet(maschera ? QStringLiteral("lineedit-password-character: 42;") : QString());
    lTitolo->setText(titolo);
    setWindowTitle(titolo);
    lTesto->setText(testo);
    tTesto->setText(predefinito);
    Restituzione.clear();
    Annullato = false;
    Adatta();
}

void frmImputBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    main_prg::CentraForm(this);
    Annullato = false;
    tTesto->setFocus();
    QTimer::singleShot(100, this, &frmImputBox::Timer1_Timer);
}

void frmImputBox::Timer1_Timer()
{
    tTesto->selectAll();
}

void frmImputBox::btSi_Click()
{
    Restituzione = Fuzioni::Trim(tTesto->text());
    accept();
}

void frmImputBox::btAnnulla_Click()
{
    Restituzione.clear();
    Annullato = true;
    done(QDialog::Rejected);
}

// Escape and the window's close cancel like "Annulla": nothing typed counts as an answer.
void frmImputBox::reject()
{
    btAnnulla_Click();
}
