/*
 * Asks the user for one line of text in a frameless dialog. The constructor builds the widgets,
 * Prepara fills them and resets the result, and it has to run before the dialog is shown since it
 * also fixes the size. Conferma, or Enter in the text box, puts the trimmed text in Restituzione;
 * Annulla empties it and sets Annullato. The caller reads these two fields after the dialog has
 * closed.
 */
#include "shared/gui/frmImputBox.h"

#include "shared/Fuzioni_Testo.h"
#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmImputBox::frmImputBox(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName("frmImputBox");
    setMinimumWidth(469);
    Aspetto::Colora(this, Aspetto::Blu);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(0);

    Frame1 = Aspetto::Fascia(this, lTitolo);
    Aspetto::Colora(Frame1, Aspetto::Blu);
    img_err = Aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxCritical, "img_err");
    img_avv = Aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxWarning, "img_avv");
    img_info = Aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxInformation, "img_info");
    img_info->show();
    outer->addWidget(Frame1);

    Frame2 = Aspetto::Corpo(this);
    auto *body = new QVBoxLayout(Frame2);
    body->setContentsMargins(18, 14, 18, 14);
    body->setSpacing(10);
    lTesto = new QLabel(Frame2);
    lTesto->setObjectName("lTesto");
    // Plain text keeps characters such as "<" in a question from being read as markup.
    lTesto->setTextFormat(Qt::PlainText);
    lTesto->setWordWrap(true);
    body->addWidget(lTesto);
    tTesto = new QLineEdit(Frame2);
    tTesto->setObjectName("tTesto");
    tTesto->setMinimumHeight(26);
    body->addWidget(tTesto);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    btSi = Aspetto::Bottone("Conferma", "btSi", Frame2);
    btAnnulla = Aspetto::Bottone("Annulla", "btAnnulla", Frame2);
    // Neither button is a default: Enter confirms only from the text box.
    for (QPushButton *b : {btSi, btAnnulla}) {
        // A QDialog makes its push buttons auto-default, so Enter in tTesto would press one of
        // them as well as firing returnPressed, which is connected to btSi_Click below.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    buttons->addStretch();
    buttons->addWidget(btSi);
    buttons->addWidget(btAnnulla);
    buttons->addStretch();
    body->addSpacing(4);
    body->addLayout(buttons);
    outer->addWidget(Frame2, 1);
    setTabOrder(tTesto, btSi);
    setTabOrder(btSi, btAnnulla);

    connect(btSi, &QPushButton::clicked, this, &frmImputBox::btSi_Click);
    connect(btAnnulla, &QPushButton::clicked, this, &frmImputBox::btAnnulla_Click);
    connect(tTesto, &QLineEdit::returnPressed, this, &frmImputBox::btSi_Click);
}

void frmImputBox::Prepara(const QString &tipo, const QString &titolo, const QString &testo, const QString &predefinito)
{
    // Only the type "PWD", in any case, masks the typing. Both the echo mode and the style are set
    // in either case, so that a box prepared again for plain text loses the mask.
    const bool maschera = tipo.compare("PWD", Qt::CaseInsensitive) == 0;
    tTesto->setEchoMode(maschera ? QLineEdit::Password : QLineEdit::Normal);
    // The program's masks show "*".
    tTesto->setStyleSheet(maschera ? QStringLiteral("lineedit-password-character: 42;") : QString());
    lTitolo->setText(titolo);
    setWindowTitle(titolo);
    lTesto->setText(testo);
    tTesto->setText(predefinito);
    // The result of an earlier use is dropped, so that it cannot be taken for the new answer.
    Restituzione.clear();
    Annullato = false;
    // The size is worked out last because the question wraps, and its height depends on the text
    // just set.
    adjustSize();
}

void frmImputBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring waits for the show, when Prepara has already given the dialog its final size.
    main_prg::CentraForm(this);
    Annullato = false;
    tTesto->setFocus();
    // The proposed text is selected a moment after the window has opened and taken the focus, so
    // that typing replaces it. With this as the context object, the timer does not fire on a box
    // already destroyed.
    QTimer::singleShot(100, this, &frmImputBox::Timer1_Timer);
}

void frmImputBox::Timer1_Timer()
{
    tTesto->selectAll();
}

void frmImputBox::btSi_Click()
{
    // Reached from both the button and the Enter key. There is no check on the content, so an
    // empty text is confirmed like any other.
    Restituzione = Fuzioni::Trim(tTesto->text());
    accept();
}

void frmImputBox::btAnnulla_Click()
{
    // What was typed before cancelling must not reach the caller, so the result is emptied along
    // with setting the flag.
    Restituzione.clear();
    Annullato = true;
    done(QDialog::Rejected);
}
