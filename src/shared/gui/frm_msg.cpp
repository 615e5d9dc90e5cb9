/*
 * Shows a message whose icon, colour and buttons follow from a one-character type. The constructor
 * builds all icons and buttons, and Presenta then shows those that the type calls for; it can be
 * called again on the same window, as PortaInterattiva does with its "+" notice. The buttons end
 * the dialog, and the answer to a question is left in Si for the caller.
 */
#include "shared/gui/frm_msg.h"

#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frm_msg::frm_msg(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName("frm_msg");
    setMinimumWidth(469);
    auto *outer = new QVBoxLayout(this);
    // The window's own colour shows as a thin edge around the two bands.
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(0);

    Frame1 = Aspetto::Fascia(this, lTitolo);
    img_err = Aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxCritical, "img_err");
    img_info = Aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxInformation, "img_info");
    img_quest = Aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxQuestion, "img_quest");
    img_avv = Aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxWarning, "img_avv");
    outer->addWidget(Frame1);

    Frame2 = Aspetto::Corpo(this);
    auto *body = new QVBoxLayout(Frame2);
    body->setContentsMargins(18, 16, 18, 14);
    body->setSpacing(14);
    lTesto = new QLabel(Frame2);
    lTesto->setObjectName("lTesto");
    lTesto->setTextFormat(Qt::PlainText);
    lTesto->setWordWrap(true);
    lTesto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lTesto->setMinimumHeight(48);
    // The text can be selected and copied with the mouse. For the same reason a drag on it does
    // not move the window: Maniglia in Trascinamento.cpp turns down labels with selectable text.
    lTesto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->addWidget(lTesto, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    btSi = Aspetto::Bottone("Si", "btSi", Frame2);
    btOk = Aspetto::Bottone("Ok", "btOk", Frame2);
    btNo = Aspetto::Bottone("No", "btNo", Frame2);
    buttons->addStretch();
    buttons->addWidget(btSi);
    buttons->addWidget(btOk);
    buttons->addWidget(btNo);
    buttons->addStretch();
    body->addLayout(buttons);
    outer->addWidget(Frame2, 1);

    // No button shows until Presenta has chosen by type.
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
    // The window may still carry the icon of an earlier message, so all are hidden before one is
    // shown.
    for (QLabel *img : {img_avv, img_info, img_err, img_quest})
        img->hide();

    struct Aspetto_ {
        QLabel *img;
        QColor colore;
        bool siNo;
        bool ok;
    };
    // A type not listed below, the empty one included, becomes a blue information message with Ok.
    // The fields are icon, colour, whether Si and No appear, and whether Ok does.
    Aspetto_ a{img_info, Aspetto::Blu, false, true};
    // "+" has no buttons at all: the notice stays until the program closes it. "?" is the one type
    // with Si and No in place of Ok.
    if (tipo == "+")
        a = {img_avv, Aspetto::Arancio, false, false};
    else if (tipo == "!")
        a = {img_avv, Aspetto::Arancio, false, true};
    else if (tipo == "#")
        a = {img_err, Aspetto::Rosso, false, true};
    else if (tipo == "?")
        a = {img_quest, Aspetto::Arancio, true, false};

    a.img->show();
    btSi->setVisible(a.siNo);
    btNo->setVisible(a.siNo);
    btOk->setVisible(a.ok);
    // At most one button is the default, the one Enter presses: Si for a question, Ok for other
    // messages, none for "+".
    btSi->setDefault(a.siNo);
    btOk->setDefault(a.ok);
    Aspetto::Colora(this, a.colore);
    Aspetto::Colora(Frame1, a.colore);
    // Runs after the text and buttons are settled, as both change the height needed.
    adjustSize();
}

void frm_msg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    main_prg::CentraForm(this);
    // A child counts as visible only once its window is shown, so this test works here and would
    // not in Presenta. A "+" notice has neither button, and the focus is left alone.
    if (btSi->isVisible())
        btSi->setFocus();
    else if (btOk->isVisible())
        btOk->setFocus();
}

void frm_msg::btSi_Click()
{
    // Si has to be set by the button itself: showMessage returns this field and ignores the result
    // of exec().
    Si = true;
    accept();
}

void frm_msg::btNo_Click()
{
    Si = false;
    done(QDialog::Rejected);
}

void frm_msg::btOk_Click()
{
    // Leaves Si untouched, since Ok answers no question.
    accept();
}
