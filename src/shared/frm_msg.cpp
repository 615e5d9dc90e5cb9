/*
 * Displays one message window in several guises, chosen by a one-character type. Presenta has to
 * come before the window is shown, since the constructor leaves all the buttons hidden. It picks
 * icon, colour and buttons together; showEvent and reject then look at which buttons are visible
 * to decide on the focus and on what Escape does.
 */
#include "shared/frm_msg.h"

#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frm_msg::frm_msg(QWidget *parent) : aspetto::DialogoBande(parent, Qt::FramelessWindowHint | Qt::Dialog, aspetto::Blu, 2)
{
    setObjectName("frm_msg");
    setMinimumWidth(469);
    img_err = aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxCritical, "img_err");
    img_info = aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxInformation, "img_info");
    img_quest = aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxQuestion, "img_quest");
    img_avv = aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxWarning, "img_avv");
    corpo->setContentsMargins(18, 16, 18, 14);
    lTesto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lTesto->setMinimumHeight(48);
    corpo->setStretchFactor(lTesto, 1);
    btSi = aspetto::Bottone("Si", "btSi", Frame2);
    btOk = aspetto::Bottone("Ok", "btOk", Frame2);
    btNo = aspetto::Bottone("No", "btNo", Frame2);
    RigaBottoni({btSi, btOk, btNo});

    for (QPushButton *b : {btSi, btNo, btOk})
        b->hide();
    connect(btSi, &QPushButton::clicked, this, &frm_msg::btSi_Click);
    connect(btNo, &QPushButton::clicked, this, &frm_msg::btNo_Click);
    connect(btOk, &QPushButton::clicked, this, &frm_msg::btOk_Click);
}

void frm_msg::Presenta(const QString &tipo, const QString &titolo, const QString &testo)
{
    lTitolo->setText(titolo);
    lTesto->setText(testo);
    setWindowTitle(titolo);
    for (QLabel *img : {img_avv, img_info, img_err, img_quest})
        img->hide();

    struct Aspetto_ {
        QLabel *img;
        QColor colore;
        bool siNo;
        bool ok;
    };
    // The starting value serves every type not listed below: information icon, blue, Ok alone. For
    // "?" the row becomes question icon, orange, Si and No without Ok; "+" has no button at all.
    Aspetto_ a{img_info, aspetto::Blu, false, true};
    if (tipo == "+")
        a = {img_avv, aspetto::Arancio, false, false};
    else if (tipo == "!")
        a = {img_avv, aspetto::Arancio, false, true};
    else if (tipo == "#")
        a = {img_err, aspetto::Rosso, false, true};
    else if (tipo == "?")
        a = {img_quest, aspetto::Arancio, true, false};

    a.img->show();
    btSi->setVisible(a.siNo);
    btNo->setVisible(a.siNo);
    btOk->setVisible(a.ok);
    btSi->setDefault(a.siNo);
    btOk->setDefault(a.ok);
    Colore(a.colore);
    Adatta();
}

void frm_msg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    main_prg::CentraForm(this);
    // Works only once the window is being shown: a child of a hidden window counts as not visible,
    // whatever Presenta set.
    if (btSi->isVisible())
        btSi->setFocus();
    else if (btOk->isVisible())
        btOk->setFocus();
}

void frm_msg::btSi_Click()
{
    Si = true;
    accept();
}

void frm_msg::btNo_Click()
{
    Si = false;
    // Calls done() and not reject(), because reject() on a question comes back to this method.
    done(QDialog::Rejected);
}

void frm_msg::btOk_Click()
{
    accept();
}

void frm_msg::reject()
{
    if (btOk->isVisible())
        btOk_Click();
    else if (btNo->isVisible())
        btNo_Click();
}
