/*
 * Shows one contract as a vertical grid, one row per column of the contract list, and writes the
 * edited values back. The rows are filled shortly after the dialog appears, from the list's
 * columns and its current row, and the values read then are kept in originali_. Double-clicks
 * change only the grid; btApplica_Click hands the old and the new values together to
 * ApplicaModifiche. After an accepted change the in-memory contracts are reloaded if columns were
 * written, the list is refreshed and the dialog closes.
 */
#include "import/frm_modifica_config_appalto.h"

#include "import/frm_Config_Appalti.h"
#include "import/gui/Aspetto_Editori.h"
#include "import/setup/Config_Appalti.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/windows/Fuzioni_Input.h"
#include "startup/main_prg_Messaggi.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using namespace aspetto_editori;

namespace {
// These positions must agree with the FormatString captions, the key names and the tab-separated
// order used in riempiGriglia().
enum Colonne { ColNome, ColAlias, ColValore, ColTipo };
constexpr int TwipsPerPixel = 15;
} // namespace

// `lista` must not be null: it is the dialog's parent and also the source of columns and values
// each time the grid is filled.
frm_modifica_config_appalto::frm_modifica_config_appalto(frm_Config_Appalti *lista) : QDialog(lista), lista_(lista)
{
    setObjectName("frm_modifica_config_appalto");
    const Cornice cornice = Incornicia(this, "Modifica configurazione appalto", GrigioScuro);
    lTitolo = cornice.titolo;
    QVBoxLayout *principale = cornice.principale;
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 10, 10, 10);
    corpo->setSpacing(8);
    principale->addLayout(corpo, 1);
    Griglia = new platform::FlexGrid(this);
    Griglia->setObjectName("Griglia");
    Griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    Griglia->setAlternatingRowColors(true);
    StileGriglia(Griglia);
    Griglia->FormatString("nome_campo|<campo|^valore|tipo");
    const char *chiavi[] = {"nome_campo", "alias", "valore", "tipo"};
    for (int c = 0; c < 4; ++c)
        Griglia->setColKey(c, QString::fromLatin1(chiavi[c]));
    // The two hidden columns still carry data: Griglia_DblClick() reads the type from ColTipo to
    // choose the way of editing.
    Griglia->setColHidden(ColNome, true);
    Griglia->setColHidden(ColTipo, true);
    Griglia->setColWidth(ColAlias, 3600);
    Griglia->horizontalHeader()->setSectionResizeMode(ColValore, QHeaderView::Stretch);
    corpo->addWidget(Griglia, 1);

    auto *bottoni = new QHBoxLayout;
    bottoni->addStretch();
    btApplica = Bottone("Applica", "btApplica", this);
    btAnnulla = Bottone("Annulla", "btAnnulla", this);
    for (QPushButton *b : {btApplica, btAnnulla}) {
        b->setMinimumWidth(90);
        bottoni->addWidget(b);
    }
    corpo->addLayout(bottoni);

    // As tall as the screen less the task bar's room.
    const QScreen *schermo = QGuiApplication::primaryScreen();
    // 975 twips at 15 per pixel are 65 pixels, so 1080 usable pixels give a height of 1015.
    // Without a screen 700 is used, and the resize below never goes under 400.
    const int altezza = schermo ? schermo->availableGeometry().height() - 975 / TwipsPerPixel : 700;
    resize(520, std::max(400, altezza));

    // The signal's row and column are dropped, because the handler takes the grid's current row.
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, [this] { Griglia_DblClick(); });
    connect(btApplica, &QPushButton::clicked, this, &frm_modifica_config_appalto::btApplica_Click);
    connect(btAnnulla, &QPushButton::clicked, this, &frm_modifica_config_appalto::btAnnulla_Click);
}

void frm_modifica_config_appalto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    main_prg::CentraForm(this);
    // The filling waits 200 ms after the show event. With the dialog as the timer's context, the
    // call is dropped if the dialog is destroyed first. Every show event starts a new filling,
    // which replaces the rows and the edits in them.
    QTimer::singleShot(200, this, &frm_modifica_config_appalto::riempiGriglia);
}

void frm_modifica_config_appalto::riempiGriglia()
{
    const QList<config_appalti::Colonna> &colonne = lista_->Colonne();
    originali_ = lista_->RigaCorrente();
    // Only the caption row survives, so a repeated filling does not add duplicates. From here on,
    // column i of the list is grid row i + 1.
    Griglia->setRows(1);
    for (int i = 0; i < colonne.size(); ++i)
        Griglia->AddItem(colonne[i].nome + '\t' + colonne[i].didascalia + '\t' + originali_.value(i) + '\t' +
                         QString::number(colonne[i].tipo));
    // Alignment is set cell by cell, so this has to follow the adding of the rows.
    AllineaColonna(Griglia, ColValore, Qt::AlignHCenter);
    // Values that cannot be changed here are shown in grey.
    for (int i = 0; i < colonne.size(); ++i)
        if (i < config_appalti::ColonneFisse || !config_appalti::TipoModificabile(colonne[i].tipo))
            for (int c = ColAlias; c <= ColValore; ++c)
                Griglia->setCellForeColor(i + 1, c, QColor(128, 128, 128));
    if (!originali_.isEmpty())
        lTitolo->setText("Modifica configurazione appalto " + originali_.value(0) + " - " + originali_.value(1) + " " +
                         originali_.value(2));
}

// The values come out in the order of the list's columns, grid row 1 first, so that they can be
// paired by index with originali_.
QStringList frm_modifica_config_appalto::Valori() const
{
    QStringList v;
    for (int r = 1; r < Griglia->Rows(); ++r)
        v << Griglia->TextMatrix(r, ColValore);
    return v;
}

void frm_modifica_config_appalto::Griglia_DblClick()
{
    const int r = Griglia->Row();
    if (r < 1)
        return;
    // Grid rows start at 1, so `<=` here matches the `<` on the zero-based index in
    // riempiGriglia(): with 3 fixed columns, rows 1 to 3 would be refused.
    if (r <= config_appalti::ColonneFisse) {
        main_prg::MostraMessaggio("!", "Accesso Negati", "Dato non modificabile");
        return;
    }
    const QString valore = Griglia->TextMatrix(r, ColValore);
    const QString titolo = "Modifica campo <" + Griglia->TextMatrix(r, ColAlias) + ">";
    switch (Griglia->TextMatrix(r, ColTipo).toInt()) {
    case config_appalti::SiNo:
        Griglia->setTextMatrix(r, ColValore, config_appalti::AlternaSiNo(valore));
        break;
    case config_appalti::Intero:
    case config_appalti::InteroLungo:
    case config_appalti::Singolo:
    case config_appalti::Doppio: {
        QString numero;
        // The cell is written only when ChiediNumero returns true; otherwise the old number stays.
        if (Fuzioni::ChiediNumero(titolo, "Nuovo valore:", valore, numero))
            Griglia->setTextMatrix(r, ColValore, numero);
        break;
    }
    case config_appalti::NessunTipo:
    case config_appalti::Nullo:
    case config_appalti::Testo:
        Griglia->setTextMatrix(r, ColValore, Fuzioni::ChiediInput("S", titolo, "Nuovo valore:", valore));
        break;
    default:
        break;
    }
}

void frm_modifica_config_appalto::btApplica_Click()
{
    if (!main_prg::MostraMessaggio("?", "Modifica configurazione appalto",
                                   "Sicuro di voler modificare la configurazione di questo appalto?"))
        return;
    const QStringList valori = Valori();
    // The contract is identified by the first original value, not by the grid's text.
    const config_appalti::EsitoModifiche e =
        config_appalti::ApplicaModifiche(originali_.value(0).toInt(), lista_->Colonne(), originali_, valori);
    // On a refusal the edits stay in the grid: the user may correct them or cancel.
    if (!esiti::Mostra(e))
        return;
    // Import and export read the in-memory contract table: they must see the change now.
    if (e.colonneScritte > 0)
        Fuzioni::CaricaAppalti();
    // The list is refreshed while the dialog is still open, and only after the writing was
    // accepted.
    lista_->Refresh_Griglia();
    accept();
}

void frm_modifica_config_appalto::btAnnulla_Click()
{
    // Nothing needs undoing, since the edits live only in the grid.
    reject();
}
