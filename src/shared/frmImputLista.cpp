/*
 * Lets the user tick entries in a list and hands back the row numbers of the ticked ones. Prepara
 * must run before each showing: it refills the list and sets Esito back to Chiusa, the value that
 * stays when the window goes without either button. Conferma and Annulla write Esito and Spuntate
 * first and close the window afterwards, so both are settled by the time the caller reads them.
 */
#include "shared/frmImputLista.h"

#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"
#include "startup/main_prg_Messaggi.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

frmImputLista::frmImputLista(QWidget *parent) : aspetto::DialogoBande(parent, Qt::Dialog, aspetto::Blu, 0)
{
    setObjectName("frmImputLista");
    resize(465, 620);
    Frame1->setFixedHeight(81);
    lTitolo->setWordWrap(true);
    img_info = aspetto::AggiungiImmagine(Frame1, QStyle::SP_MessageBoxInformation, "img_info");
    img_info->show();
    lLista = new QListWidget(Frame2);
    lLista->setObjectName("lLista");
    lLista->setFont(aspetto::CarattereFisso());
    lLista->setSelectionMode(QAbstractItemView::SingleSelection);
    corpo->addWidget(lLista, 1);
    btSi = aspetto::Bottone("Conferma", "btSi", Frame2);
    btAnnulla = aspetto::Bottone("Annulla", "btAnnulla", Frame2);
    btSi->setDefault(true);
    RigaBottoni({btSi, btAnnulla});

    connect(btSi, &QPushButton::clicked, this, &frmImputLista::btSi_Click);
    connect(btAnnulla, &QPushButton::clicked, this, &frmImputLista::btAnnulla_Click);
    // A click anywhere on an entry, or the space bar, ticks or unticks it; the tick boxes do not
    // toggle by themselves, so a click on one counts once.
    auto inverti = [](QListWidgetItem *item) {
        // Null when the space bar is pressed on a list without a current entry, for example an
        // empty one.
        if (item)
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    };
    connect(lLista, &QListWidget::itemClicked, this, inverti);
    // The widget context limits the shortcut to moments when the list itself has the focus; on a
    // focused button the space bar still presses that button.
    auto *spazio = new QShortcut(QKeySequence(Qt::Key_Space), lLista, nullptr, nullptr, Qt::WidgetShortcut);
    connect(spazio, &QShortcut::activated, this, [this, inverti] { inverti(lLista->currentItem()); });
}

void frmImputLista::Prepara(const QString &titolo, const QString &testo, const QStringList &voci)
{
    lTitolo->setText(titolo);
    setWindowTitle(titolo);
    lTesto->setText(testo);
    lLista->clear();
    for (const QString &v : voci) {
        auto *item = new QListWidgetItem(v, lLista);
        item->setFlags(item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate));
        // An entry shows a box because it holds a check state, whatever its flags say; without
        // this call there would be no box to tick.
        item->setCheckState(Qt::Unchecked);
    }
    Esito = Chiusa;
    Spuntate.clear();
}

void frmImputLista::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    main_prg::CentraForm(this);
}

void frmImputLista::btSi_Click()
{
    // Collected afresh at each press, since an earlier one may have been refused. Rows follow the
    // order of `voci`: with the first and third of three entries ticked, Spuntate becomes 0, 2.
    Spuntate.clear();
    for (int i = 0; i < lLista->count(); ++i)
        if (lLista->item(i)->checkState() == Qt::Checked)
            Spuntate << i;
    if (Spuntate.isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezione mancante", "Prego selezionare una o più voci dalla lista");
        return;
    }
    Esito = Confermata;
    accept();
}

void frmImputLista::btAnnulla_Click()
{
    Spuntate.clear();
    Esito = Annullata;
    done(QDialog::Rejected);
}
