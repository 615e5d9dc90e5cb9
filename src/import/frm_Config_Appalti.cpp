/*
 * Lists the contracts under columns read through config_appalti at each reload, not fixed in the
 * code. A timer started by showEvent runs Refresh_Griglia shortly after the window appears, and
 * colonne_ keeps the columns of the last reload. Griglia_DblClick opens the editor modally with
 * this window as its parent, while RigaCorrente gives the texts of the current row.
 */
#include "import/frm_Config_Appalti.h"

#include "import/frm_modifica_config_appalto.h"
#include "import/gui/Aspetto_Editori.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/main_prg_Centra.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace aspetto_editori;

frm_Config_Appalti::frm_Config_Appalti(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Config_Appalti");
    resize(1180, 620);
    const Cornice cornice = Incornicia(this, "Gestione Appalti", Scuro);
    btEsci = BottoneChiudi(cornice);
    QVBoxLayout *principale = cornice.principale;

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 8, 10, 10);
    corpo->setSpacing(6);
    lSuggerimento = Etichetta("Doppio click su una riga per editarla", this, Qt::white);
    lSuggerimento->setObjectName("lSuggerimento");
    corpo->addWidget(lSuggerimento);
    Griglia = new platform::FlexGrid(this);
    Griglia->setObjectName("Griglia");
    Griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    Griglia->setAlternatingRowColors(true);
    StileGriglia(Griglia);
    corpo->addWidget(Griglia, 1);
    principale->addLayout(corpo, 1);

    connect(btEsci, &QPushButton::clicked, this, &frm_Config_Appalti::btEsci_Click);
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, [this] { Griglia_DblClick(); });
}

void frm_Config_Appalti::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    main_prg::CentraForm(this);
    QTimer::singleShot(200, this, &frm_Config_Appalti::Refresh_Griglia);
}

void frm_Config_Appalti::Refresh_Griglia()
{
    QList<QStringList> righe;
    // The columns come first because LeggiAppalti takes them to read the rows. If either read
    // fails the grid is left with no data rows, under whatever headings colonne_ holds.
    if (!config_appalti::LeggiColonne(colonne_) || !config_appalti::LeggiAppalti(colonne_, righe))
        righe.clear();
    // Noted before the rows are dropped and restored at the end by number, if the new list is long
    // enough: row 8 is kept with eight contracts, not with seven.
    const int corrente = Griglia->Row();
    Griglia->setRows(1);
    Griglia->setCols(int(colonne_.size()));
    for (int c = 0; c < colonne_.size(); ++c) {
        Griglia->setTextMatrix(0, c, colonne_[c].didascalia);
        Griglia->setColKey(c, colonne_[c].nome);
    }
    Griglia->setRows(int(righe.size()) + 1);
    for (int r = 0; r < righe.size(); ++r)
        for (int c = 0; c < colonne_.size(); ++c)
            Griglia->setTextMatrix(r + 1, c, righe[r].value(c));
    Griglia->resizeColumnsToContents();
    AllineaColonna(Griglia, 0, Qt::AlignRight);
    if (corrente > 0 && corrente < Griglia->Rows())
        Griglia->setRow(corrente);
}

QStringList frm_Config_Appalti::RigaCorrente() const
{
    QStringList riga;
    const int r = Griglia->Row();
    // With no data row current the list comes back empty, so a caller must test it before taking a
    // value.
    if (r < 1)
        return riga;
    for (int c = 0; c < Griglia->Cols(); ++c)
        riga << Griglia->TextMatrix(r, c);
    return riga;
}

void frm_Config_Appalti::Griglia_DblClick()
{
    if (Griglia->Row() < 1)
        return;
    frm_modifica_config_appalto editor(this);
    ui::showModal(&editor);
}

void frm_Config_Appalti::btEsci_Click()
{
    accept();
}
