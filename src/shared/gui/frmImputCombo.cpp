/*
 * Lets the user pick one entry from a drop-down list in a frameless dialog. Prepara loads the
 * entries and sets the result to "nothing chosen"; it must run before the dialog is shown.
 * Conferma stores the position and text of the current entry in Indice and Selezionato, which the
 * caller reads after the close, and refuses to close while no entry is selected.
 */
#include "shared/gui/frmImputCombo.h"

#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmImputCombo::frmImputCombo(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName("frmImputCombo");
    setMinimumWidth(469);
    Aspetto::Colora(this, Aspetto::Blu);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(0);

    Frame1 = Aspetto::Fascia(this, lTitolo);
    Aspetto::Colora(Frame1, Aspetto::Blu);
    img_info = Aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxInformation, "img_info");
    img_info->show();
    outer->addWidget(Frame1);

    Frame2 = Aspetto::Corpo(this);
    auto *body = new QVBoxLayout(Frame2);
    body->setContentsMargins(18, 14, 18, 14);
    body->setSpacing(10);
    lTesto = new QLabel(Frame2);
    lTesto->setObjectName("lTesto");
    lTesto->setTextFormat(Qt::PlainText);
    lTesto->setWordWrap(true);
    body->addWidget(lTesto);
    cCombo = new QComboBox(Frame2);
    cCombo->setObjectName("cCombo");
    cCombo->setFont(Aspetto::CarattereFisso());
    cCombo->setMinimumHeight(28);
    cCombo->setMaxVisibleItems(20);
    // The combo's width does not follow its longest entry, so a long one cannot stretch the
    // dialog.
    cCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    body->addWidget(cCombo);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    btSi = Aspetto::Bottone("Conferma", "btSi", Frame2);
    btAnnulla = Aspetto::Bottone("Annulla", "btAnnulla", Frame2);
    // Enter confirms the current entry from here, unlike in frmImputBox, where the buttons are
    // kept from being defaults.
    btSi->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(btSi);
    buttons->addWidget(btAnnulla);
    buttons->addStretch();
    body->addSpacing(4);
    body->addLayout(buttons);
    outer->addWidget(Frame2, 1);

    connect(btSi, &QPushButton::clicked, this, &frmImputCombo::btSi_Click);
    connect(btAnnulla, &QPushButton::clicked, this, &frmImputCombo::btAnnulla_Click);
}

void frmImputCombo::Prepara(const QString &titolo, const QString &testo, const QStringList &voci, int selezionata)
{
    lTitolo->setText(titolo);
    setWindowTitle(titolo);
    lTesto->setText(testo);
    cCombo->clear();
    cCombo->addItems(voci);
    // Filling an empty combo makes Qt select its first entry, so the index is set after addItems.
    // Of three entries, 2 selects the last, while 3 or a negative number selects none and forces
    // the user to choose.
    cCombo->setCurrentIndex(selezionata >= 0 && selezionata < voci.size() ? selezionata : -1);
    // -1 stays in place unless btSi_Click replaces it, so PortaInterattiva reads any other way out
    // as not accepted.
    Indice = -1;
    Selezionato.clear();
    adjustSize();
}

void frmImputCombo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    main_prg::CentraForm(this);
    cCombo->setFocus();
}

void frmImputCombo::btSi_Click()
{
    // Without a selection the user is told so and the dialog stays open, so a confirmed Indice is
    // 0 or more.
    if (cCombo->currentIndex() < 0) {
        main_prg::MostraMessaggio("!", "Selezione mancante", "Prego selezionare una voce dal menù a tendina");
        return;
    }
    Indice = cCombo->currentIndex();
    Selezionato = cCombo->currentText();
    accept();
}

void frmImputCombo::btAnnulla_Click()
{
    // Goes back to the values Prepara set, so that a cancelled box carries no choice.
    Indice = -1;
    Selezionato.clear();
    done(QDialog::Rejected);
}
