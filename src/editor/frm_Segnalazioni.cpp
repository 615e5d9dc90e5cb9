#include "editor/frm_Segnalazioni.h"

#include "editor/notes/Segnalazioni_Elenco.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"
#include "startup/main_prg_Messaggi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr double PixelPerTwip = 1.0 / 15.0;

// The picker as tall as its list shows every code: the bar above it, the grid's header and its rows
// as the grid draws them.
int altezzaPerIntero(const QWidget *picker, const platform::FlexGrid *griglia)
{
    const QHeaderView *testa = griglia->horizontalHeader();
    const int elenco = griglia->verticalHeader()->length() + (testa->isHidden() ? 0 : testa->sizeHint().height()) +
                       2 * griglia->frameWidth();
    const QLayout *l = picker->layout();
    const QMargins m = l->contentsMargins();
    return elenco + l->itemAt(0)->sizeHint().height() + l->spacing() + m.top() + m.bottom();
}
} // namespace

frm_Segnalazioni::frm_Segnalazioni(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName("frm_Segnalazioni");
    setWindowTitle("Segnalazioni");
    setStyleSheet("QDialog { background-color: rgb(255, 255, 192); }");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *barra = new QHBoxLayout;
    // No title bar: the picker shows its title itself, beside its buttons.
    lTitolo = aspetto::TitoloSenzaCornice(this, "black");
    barra->addWidget(lTitolo);
    barra->addStretch();
    auto bottone = [this, barra](QPushButton *&b, const char *nome, const QString &testo) {
        b = new QPushButton(testo, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        barra->addWidget(b);
    };
    bottone(btSelezionaTutte, "btSelezionaTutte", "seleziona tutte");
    bottone(btOk, "btOk", "ok");
    bottone(btcanc, "btcanc", "canc");
    bottone(btEsci, "btEsci", "x");
    layout->addLayout(barra);
    Griglia = new platform::FlexGrid(this);
    Griglia->setObjectName("Griglia");
    Griglia->FormatString("codice|descrizione");
    Griglia->setColKey(0, "codice");
    Griglia->setColKey(1, "descrizione");
    Griglia->setColWidth(0, 1035);
    Griglia->setColWidth(1, 10005);
    layout->addWidget(Griglia);
    connect(btSelezionaTutte, &QPushButton::clicked, this, &frm_Segnalazioni::btSelezionaTutte_Click);
    connect(btOk, &QPushButton::clicked, this, &frm_Segnalazioni::btOk_Click);
    connect(btcanc, &QPushButton::clicked, this, &frm_Segnalazioni::btcanc_Click);
    connect(btEsci, &QPushButton::clicked, this, &frm_Segnalazioni::btEsci_Click);
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { Griglia_DblClick(r + 1); });
}

bool frm_Segnalazioni::allarmi() const
{
    return property("allarmi").toBool();
}

void frm_Segnalazioni::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Apri();
}

void frm_Segnalazioni::Apri()
{
    Griglia->setRows(1);
    const QString corrente = property("CodiceSelezionato").toString().trimmed();
    const QList<segnalazioni::Voce> voci =
        allarmi()
            ? segnalazioni::Allarmi(property("Progressivo").toString())
            : segnalazioni::CodiciPerLettura(property("Flag_Fornitura").toString(), property("flag_lettura").toBool());
    for (const segnalazioni::Voce &v : voci) {
        Griglia->AddItem(v.codice + '\t' + v.descrizione);
        const int r = Griglia->Rows() - 1;
        if (!allarmi() && !corrente.isEmpty() && v.codice == corrente) {
            Griglia->setRowBackColor(r, QColor(0, 0, 255));
            Griglia->setCellForeColor(r, 0, Qt::white);
            Griglia->setCellForeColor(r, 1, Qt::white);
            Griglia->setRow(r);
        }
    }
    // The list drops from the caller's limits: above the button ("Down") or below the top ("Up").
    const int alto = altezzaPerIntero(this, Griglia);
    const int top = int(property("valore_top").toInt() * PixelPerTwip);
    const int bottom = int(property("valore_bottom").toInt() * PixelPerTwip);
    const int left = int(property("valore_left").toInt() * PixelPerTwip);
    const QString appoggio = property("appoggio").toString();
    // Above the button or below the top as the caller asks; where that room is too short for every code,
    // the list moves until it is whole on the screen: a code the operator cannot see he cannot pick.
    const QRect schermo = screen() ? screen()->availableGeometry() : QRect(0, 0, 1600, 900);
    const int h = qMin(alto, schermo.height());
    int y = pos().y();
    if (appoggio == "Up")
        y = top;
    else if (appoggio == "Down")
        y = bottom - h;
    y = qBound(schermo.top(), y, schermo.bottom() + 1 - h);
    resize(760, qMax(h, 80));
    if (appoggio == "Up" || appoggio == "Down")
        move(left, y);
    else
        // Placed by us, never by the window manager: without a frame it would be left in a corner.
        main_prg::CentraForm(this);
}

void frm_Segnalazioni::chiudi(const QString &risposta)
{
    setProperty("CodiceSelezionato", risposta);
    accept();
}

void frm_Segnalazioni::done(int r)
{
    setProperty("allarmi", false);
    QDialog::done(r);
}

void frm_Segnalazioni::btSelezionaTutte_Click()
{
    Griglia->selectAll();
}

void frm_Segnalazioni::btOk_Click()
{
    QStringList scelti;
    for (int r : Griglia->AllSelectedRows())
        if (r > 0)
            scelti << Griglia->TextMatrix(r, allarmi() ? 1 : 0);
    chiudi(allarmi() ? segnalazioni::RispostaAllarmi(scelti) : segnalazioni::RispostaCodici(scelti));
}

void frm_Segnalazioni::btcanc_Click()
{
    if (!property("CodiceSelezionato").toString().trimmed().isEmpty() &&
        !main_prg::MostraMessaggio("?", "Eliminazione segnalazione",
                                   "Attenzione! Sei sicuro di vole cancellare questa segnalazione?"))
        return;
    chiudi(segnalazioni::Cancella);
}

void frm_Segnalazioni::btEsci_Click()
{
    chiudi(property("CodiceSelezionato").toString());
}

void frm_Segnalazioni::Griglia_DblClick(int riga)
{
    if (riga < 1 || riga >= Griglia->Rows())
        return;
    chiudi(segnalazioni::RispostaCodici({Griglia->TextMatrix(riga, 0)}));
}
