#include "shared/frmImputCombo.h"

#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmImputCombo::frmImputCombo(QWidget *parent)
    : aspetto::DialogoBande(parent, Qt::FramelessWindowHint | Qt::Dialog, aspetto::Blu, 2)
{
    setObjectName("frmImputCombo");
    setMinimumWidth(469);
    img_info = aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxInformation, "img_info");
    img_info->show();
    cCombo = new QComboBox(Frame2);
    cCombo->setObjectName("cCombo");
    cCombo->setFont(aspetto::CarattereFisso());
    cCombo->setMinimumHeight(28);
    cCombo->setMaxVisibleItems(20);
    // The dialog widens to show the chosen entry whole (up to the limit of the screen).
    cCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    corpo->addWidget(cCombo);
    btSi = aspetto::Bottone("Conferma", "btSi", Frame2);
    btAnnulla = aspetto::Bottone("Annulla", "btAnnulla", Frame2);
    btSi->setDefault(true);
    RigaBottoni({btSi, btAnnulla});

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
    cCombo->setCurrentIndex(selezionata >= 0 && selezionata < voci.size() ? selezionata : -1);
    Indice = -1;
    Selezionato.clear();
    Adatta();
}

void frmImputCombo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    main_prg::CentraForm(this);
    cCombo->setFocus();
}

void frmImputCombo::btSi_Click()
{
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
    Indice = -1;
    Selezionato.clear();
    done(QDialog::Rejected);
}
