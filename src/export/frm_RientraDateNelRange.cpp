/*
 * Lists groups of readings with out-of-range dates, lets the operator give rows a new day and
 * writes the chosen days. Carica must fill the grid before the window is shown, because showing it
 * starts a timer that works out the excess and the days on offer. The grid itself holds the
 * groups: Gruppi rebuilds them from its cells whenever they are needed, so the column order binds
 * all these methods. Spedisci tells the caller whether to go on with the shipment.
 */
#include "export/frm_RientraDateNelRange.h"

#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_Controlli.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using esportazione::GruppoFuoriRange;

namespace {

// Grid columns and their keys; the count column has none.
const char *const Chiavi[] = {"indicefile", "tot",      "comune",  "Localita", "dataprec", "datain",
                              "dataout",    "datasucc", "esubero", "",         "nuovadata"};

// Returns the widget with its own type, so that creating, naming and assigning fit in one
// expression.
template <typename T> T *con(T *w, const QString &nome)
{
    w->setObjectName(nome);
    return w;
}

} // namespace

frm_RientraDateNelRange::frm_RientraDateNelRange(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_RientraDateNelRange");
    setWindowTitle("Rientra date nel Range");
    resize(1000, 420);
    Griglia = con(new platform::FlexGrid(this), "Griglia");
    // These captions, the keys and the widths are parallel lists of 11 entries. Carica and Gruppi
    // go by position as well, so a column moved here must move in all of them.
    Griglia->FormatString(
        "id|File|Comune|Località|< Data Prec|Data IN|Data OUT|Data Succ >|Esubero|n° Letture|Nuova Data");
    const int larghezze[] = {500, 1600, 1500, 1500, 1300, 1300, 1300, 1300, 900, 1000, 1300};
    for (int c = 0; c < 11; ++c) {
        Griglia->setColKey(c, QLatin1String(Chiavi[c]));
        Griglia->setColWidth(c, larghezze[c]);
    }
    // Several whole rows can be selected together, which lets BtApplicaARighe_Click give one day
    // to many groups.
    Griglia->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    cNuovaData = con(new QComboBox(this), "cNuovaData");
    BAR = con(new QProgressBar(this), "BAR");
    lBar = con(new QLabel(this), "lBar");
    btApplica = con(new QPushButton("Applica", this), "btApplica");
    BtApplicaARighe = con(new QPushButton("Applica a righe selezioate", this), "BtApplicaARighe");
    btUscita = con(new QPushButton("Esci", this), "btUscita");
    Timer1 = con(new QTimer(this), "Timer1");
    // Fires once, 200 ms after each start, so the window can appear before the calculation begins.
    Timer1->setSingleShot(true);
    Timer1->setInterval(200);

    auto *scelta = new QHBoxLayout;
    scelta->addWidget(new QLabel("nuova data:", this));
    scelta->addWidget(cNuovaData);
    scelta->addWidget(BtApplicaARighe);
    scelta->addStretch();
    scelta->addWidget(btApplica);
    scelta->addWidget(btUscita);
    auto *avanzamento = new QHBoxLayout;
    avanzamento->addWidget(BAR, 1);
    avanzamento->addWidget(lBar);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Griglia, 1);
    v->addLayout(scelta);
    v->addLayout(avanzamento);

    connect(Timer1, &QTimer::timeout, this, &frm_RientraDateNelRange::Timer1_Timer);
    connect(btApplica, &QPushButton::clicked, this, &frm_RientraDateNelRange::btApplica_Click);
    connect(BtApplicaARighe, &QPushButton::clicked, this, &frm_RientraDateNelRange::BtApplicaARighe_Click);
    connect(btUscita, &QPushButton::clicked, this, &frm_RientraDateNelRange::btUscita_Click);
}

void frm_RientraDateNelRange::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    main_prg::CentraForm(this);
    Timer1->start();
}

void frm_RientraDateNelRange::Carica(const std::vector<GruppoFuoriRange> &gruppi, qint64 lavorazione)
{
    lavorazione_ = lavorazione;
    // Stays false unless btApplica_Click succeeds, so closing the window from its title bar also
    // means not shipping.
    Spedisci = false;
    Griglia->setRows(1);
    // The tab separates the cells, so the fields must follow the column order and contain no tabs
    // themselves.
    for (const GruppoFuoriRange &g : gruppi)
        Griglia->AddItem(QStringList{g.indicefile, g.nomeFile, g.comune, g.localita, g.dataprec, g.datain, g.dataout,
                                     g.datasucc, g.esubero, g.letture, g.nuovadata}
                             .join('\t'));
}

std::vector<GruppoFuoriRange> frm_RientraDateNelRange::Gruppi() const
{
    std::vector<GruppoFuoriRange> out;
    // Row 0 is the header, so the group at index i comes from row i + 1.
    for (int r = 1; r < Griglia->Rows(); ++r) {
        auto cella = [&](int c) { return Griglia->TextMatrix(r, c); };
        out.push_back({cella(0), cella(1), cella(2), cella(3), cella(4), cella(5), cella(6), cella(7), cella(8),
                       cella(9), cella(10)});
    }
    return out;
}

void frm_RientraDateNelRange::Timer1_Timer()
{
    Timer1->stop();
    EstrapolaDateFonfe();
}

void frm_RientraDateNelRange::EstrapolaDateFonfe()
{
    std::vector<GruppoFuoriRange> gruppi = Gruppi();
    for (size_t i = 0; i < gruppi.size(); ++i) {
        GruppoFuoriRange &g = gruppi[i];
        // Works on a copy of the groups, so the result and both neighbouring dates have to be
        // written back to the grid below.
        g.esubero = esportazione::calcolaEsubero(g);
        // The header shifts the rows by one: gruppi[0] belongs to row 1.
        const int r = int(i) + 1;
        Griglia->setTextMatrix(r, 4, g.dataprec);
        Griglia->setTextMatrix(r, 7, g.datasucc);
        Griglia->setTextMatrix(r, 8, g.esubero);
    }
    // Emptied first, or a second showing of the window would list the days twice.
    cNuovaData->clear();
    cNuovaData->addItems(esportazione::GiorniProponibili(gruppi));
}

void frm_RientraDateNelRange::BtApplicaARighe_Click()
{
    if (Griglia->SelectedRows() == 0) {
        main_prg::MostraMessaggio("", "", "Non hai selezionato alcuna riga in griglia");
        return;
    }
    // Without a day to give nothing is written.
    if (cNuovaData->currentIndex() < 0)
        return;
    // Skips the header if it is among the selected rows. A day already given is overwritten, and
    // only the grid changes until btApplica_Click.
    for (int r : Griglia->AllSelectedRows())
        if (r >= 1)
            Griglia->setTextMatrix(r, 10, cNuovaData->currentText());
}

void frm_RientraDateNelRange::btApplica_Click()
{
    const std::vector<GruppoFuoriRange> gruppi = Gruppi();
    // A new date left blank, or made of spaces only, needs the operator's consent. A refusal
    // leaves before anything is written, with the window still open.
    for (const GruppoFuoriRange &g : gruppi)
        if (Fuzioni::Trim(g.nuovadata).isEmpty() &&
            !main_prg::MostraMessaggio(
                "?", "", "Attenzione! Ci sono ancora date non comprese nell'intervallo. Intendi spedire ugualmente?"))
            return;
    qint64 modificate = 0;
    const bool ok = esportazione::ApplicaNuoveDate(
        gruppi, lavorazione_, modificate, [this](int i, int n) { Fuzioni::AggiornaAvanzamento(BAR, lBar, i, n); });
    // Puts the bar back to 0 of 1 whatever the outcome, before either message appears.
    Fuzioni::AggiornaAvanzamento(BAR, lBar, 0, 1);
    if (!ok) {
        // After a failure the window stays open with the chosen days still in the grid, so the
        // operator can try again.
        main_prg::MostraMessaggio("#", "Modifica date",
                                  "Le date non sono state modificate [ " + MySql::UltimoErrore + " ]");
        return;
    }
    main_prg::MostraMessaggio("", "Modifica date", "Modificate con successo " + QString::number(modificate) + " date");
    // Set before closing, so the caller finds the answer once the window is gone. A successful run
    // that modified 0 dates counts too.
    Spedisci = true;
    close();
}

void frm_RientraDateNelRange::btUscita_Click()
{
    // Leaving this way discards the days typed into the grid, as nothing has been written from it.
    Spedisci = false;
    close();
}
