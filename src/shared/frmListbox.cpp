/*
 * Lets the user highlight several entries of a list and reports their row numbers, or a request to
 * reset the choice. Prepara loads the entries, highlights those already chosen and clears the
 * previous outcome. Each button sets Esito and Scelte before closing the window, and Escape takes
 * the path of Annulla through the reject override.
 */
#include "shared/frmListbox.h"

#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"
#include "startup/main_prg_Messaggi.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmListbox::frmListbox(QWidget *parent)
    : aspetto::DialogoBande(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint, aspetto::Blu, 0)
{
    setObjectName("frmListbox");
    resize(463, 330);
    img_info = aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxInformation, "img_info");
    img_info->show();
    List1 = new QListWidget(Frame2);
    List1->setObjectName("List1");
    List1->setFont(aspetto::CarattereFisso());
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    corpo->addWidget(List1, 1);
    btSi = aspetto::Bottone("Salva", "btSi", Frame2);
    Command2 = aspetto::Bottone("Resetta", "Command2", Frame2);
    Command1 = aspetto::Bottone("Annulla", "Command1", Frame2);
    btSi->setDefault(true);
    RigaBottoni({btSi, Command2, Command1});

    connect(btSi, &QPushButton::clicked, this, &frmListbox::btSi_Click);
    connect(Command1, &QPushButton::clicked, this, &frmListbox::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmListbox::Command2_Click);
}

void frmListbox::Prepara(const QString &titolo, const QString &testo, const QStringList &voci,
                         const QList<int> &selezionate)
{
    lTitolo->setText(titolo);
    setWindowTitle(titolo);
    lTesto->setText(testo);
    List1->clear();
    List1->addItems(voci);
    // The row numbers come from the caller; one outside the list gives a null item and is passed
    // over.
    for (int i : selezionate)
        if (QListWidgetItem *item = List1->item(i))
            item->setSelected(true);
    if (!selezionate.isEmpty())
        List1->scrollToItem(List1->item(selezionate.first()));
    Esito = Annullata;
    Scelte.clear();
}

void frmListbox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    main_prg::CentraForm(this);
}

void frmListbox::btSi_Click()
{
    Scelte.clear();
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected())
            Scelte << i;
    // An empty choice keeps the window open with Esito still at Annullata; emptying the choice on
    // purpose goes through Resetta.
    if (Scelte.isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezione mancante", "Prego selezionare una o più voci dall'elenco");
        return;
    }
    Esito = Salvata;
    accept();
}

void frmListbox::Command1_Click()
{
    Scelte.clear();
    Esito = Annullata;
    // Must not call reject() here: the override leads back to this method and the two would call
    // each other without end.
    done(QDialog::Rejected);
}

void frmListbox::Command2_Click()
{
    Scelte.clear();
    Esito = Resettata;
    // Closes as accepted, just as Salva does, so the dialog's result alone cannot tell the two
    // apart; the caller has to look at Esito.
    accept();
}
