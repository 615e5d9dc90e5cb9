/*
 * Lets the operator edit up to ten code translations of one contract in a small grid. showEvent
 * clears the change mark and starts Timer1, whose tick copies the in-memory table named by Tabella
 * into the grid. A double-click asks the three values of a row and sets Vigile_Modifica;
 * btOk_Click saves the grid when that mark is set, then closes the window.
 */
#include "import/frm_Codifiche.h"

#include "platform/gui/FlexGrid.h"
#include "shared/database/MySql_Codifiche.h"
#include "shared/gui/Fuzioni_Griglie.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/windows/Fuzioni_Input.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int righeDati = 10;
// Column keys in display order: the position here is the grid column, and btOk_Click reads the
// cells back by these same names.
const char *chiavi[] = {"ente", "zux", "descrizione"};

// Maps the table name to the translations held in memory. Any other name gives null, and
// Timer1_Timer then leaves the grid as it is.
const MySql::TabellaCodifiche *tabellaInMemoria(const QString &tabella)
{
    if (tabella == MySql::TabellaCodificaForniture)
        return &MySql::CodificaForniture;
    if (tabella == MySql::TabellaCodificaAccessibilita)
        return &MySql::CodificaAccessibilita;
    return nullptr;
}

} // namespace

frm_Codifiche::frm_Codifiche(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint)
{
    setObjectName("frm_Codifiche");
    // The same caption serves both tables.
    setWindowTitle("Codifica Forniture");
    // Twips turned into pixels at 15 to one: 771 by 388.
    resize(11565 / 15, 5820 / 15);
    Label1 = new QLabel(windowTitle(), this);
    Label1->setObjectName("Label1");
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    Label2 = new QLabel("Se questo appalto possiede una sola fornitura basta specificare la fornitura per ZUX nella "
                        "prima riga",
                        this);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    Griglia = new platform::FlexGrid(this);
    Griglia->setObjectName("Griglia");
    Griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    Griglia->FormatString("ENTE|ZUX|Descrizione");
    const int larghezze[] = {1995, 1455, 7995};
    for (int c = 0; c < 3; ++c) {
        Griglia->setColKey(c, chiavi[c]);
        Griglia->setColWidth(c, larghezze[c]);
    }
    // Row 0 is the heading, so ten data rows need eleven.
    Griglia->setRows(righeDati + 1);
    // The ten rows fit without scrolling; the description takes what the window leaves.
    Griglia->verticalHeader()->setDefaultSectionSize(24);
    Griglia->horizontalHeader()->setStretchLastSection(true);
    Griglia->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    btOk = new QPushButton("Ok", this);
    btOk->setObjectName("btOk");
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(200);
    Timer1->setSingleShot(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Griglia, 1);
    layout->addWidget(btOk, 0, Qt::AlignRight);

    connect(Timer1, &QTimer::timeout, this, &frm_Codifiche::Timer1_Timer);
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, [this] { Griglia_DblClick(); });
    connect(btOk, &QPushButton::clicked, this, &frm_Codifiche::btOk_Click);
}

void frm_Codifiche::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    main_prg::CentraForm(this);
    // Each showing starts unmodified, and Ok pressed without a double-click closes the window
    // without saving.
    Vigile_Modifica = false;
    Timer1->start();
}

void frm_Codifiche::Timer1_Timer()
{
    Timer1->stop();
    const MySql::TabellaCodifiche *t = tabellaInMemoria(Tabella);
    if (!t)
        return;
    // Going down to the heading row and back up drops the texts of an earlier showing, so a
    // shorter table leaves no old rows behind.
    Griglia->setRows(1);
    Griglia->setRows(righeDati + 1);
    const int n = MySql::NumeroCodifiche(*t);
    // The in-memory table is read from index 1, in step with the grid rows: three translations
    // fill rows 1 to 3 and leave 4 to 10 blank.
    for (int r = 1; r <= n && r <= righeDati; ++r) {
        const MySql::RecordCodifica &c = (*t)[size_t(r)];
        Griglia->setTextMatrix(r, 0, c.ente);
        Griglia->setTextMatrix(r, 1, c.zux);
        Griglia->setTextMatrix(r, 2, c.descrizione);
    }
}

void frm_Codifiche::Griglia_DblClick()
{
    const int r = Griglia->Row();
    if (r < 1)
        return;
    const char *titoli[] = {"Ente", "Zux", "Descrizione"};
    for (int c = 0; c < 3; ++c) {
        const QString attuale = Fuzioni::GetValoreGriglia(Griglia, r, chiavi[c]);
        Griglia->setTextMatrix(r, Griglia->ColIndex(chiavi[c]),
                               Fuzioni::ChiediInput({}, titoli[c], "valore:", attuale));
    }
    // Set even if the three answers equal the old texts: the mark says that the row was asked, not
    // that it differs.
    Vigile_Modifica = true;
}

void frm_Codifiche::btOk_Click()
{
    const main_prg::AzioneFinestra azione("Codifica Forniture", "Le codifiche non sono state salvate.");
    if (Vigile_Modifica) {
        QList<MySql::RecordCodifica> righe;
        for (int r = 1; r <= righeDati; ++r)
            righe << MySql::RecordCodifica{Fuzioni::GetValoreGriglia(Griglia, r, "ente"),
                                           Fuzioni::GetValoreGriglia(Griglia, r, "zux"),
                                           Fuzioni::GetValoreGriglia(Griglia, r, "descrizione")};
        // One row worth saving is enough to skip the question below; all ten rows are then passed,
        // blank ones included.
        const bool daSalvare = std::any_of(righe.begin(), righe.end(), MySql::CodificaDaSalvare);
        // Emptying every row deletes the contract's translations, once the operator confirms it.
        if (daSalvare ||
            main_prg::MostraMessaggio("?", "Codifica Forniture",
                                      "Attenzione! Tutte le righe sono vuote. Si desidera eliminare tutte le "
                                      "codifiche salvate per questo appalto?")) {
            // The window stays open on the rows typed: Ok tries again.
            if (!MySql::SalvaCodifiche(Tabella, Appalto_id, daSalvare ? righe : QList<MySql::RecordCodifica>{})) {
                main_prg::MostraMessaggio("#", "Codifica Forniture",
                                          "Attenzione! Le codifiche non sono state salvate [ " + MySql::UltimoErrore +
                                              " ]. Premere Ok per riprovare");
                // Vigile_Modifica is still true here, so the next Ok goes through the save again.
                return;
            }
        } else if (!MySql::CaricaCodificaForniture(Appalto_id) || !MySql::CaricaCodificaAccessibilita(Appalto_id)) {
            // Reached when the operator declines the deletion and a table cannot be read again;
            // the second load is skipped if the first fails. The failure is logged and the window
            // still closes, dropping the emptied rows.
            main_prg::ScriviLog("### Codifiche dell'appalto " + QString::number(Appalto_id) + " non ricaricate");
        }
    }
    accept();
}
