/*
 * Lists the loads of one reader with their readings counted by state, and steps to the
 * neighbouring reader without closing. The opener fills terminale, Letturista and origine before
 * the window is shown; showEvent then schedules Form_Load, which reads the loads and refills the
 * grid. The "<" and ">" buttons both go through sposta, which moves the current row of the origin
 * grid, copies that row's reader into the properties and runs Form_Load again.
 */
#include "mainwindow/frm_Stato_Carichi_Letturista.h"
#include "mainwindow/grid/Griglia_Colonne.h"

#include "mainwindow/loads/Carichi.h"
#include "platform/gui/FlexGrid.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Registry shared by all instances, keyed by origin number. QPointer turns null when a registered
// grid is destroyed, so sposta finds null instead of a dangling pointer.
QHash<int, QPointer<platform::FlexGrid>> &origini()
{
    static QHash<int, QPointer<platform::FlexGrid>> o;
    return o;
}

// The cells that name the reader of a row in each origin grid.
QPair<QString, QString> chiaviLetturista(int origine)
{
    // Origin 3 keeps the reader under "terminale" and "letturista"; any other number, the default
    // 0 included, falls to "numero" and "nome".
    return origine == 3 ? qMakePair(QStringLiteral("terminale"), QStringLiteral("letturista"))
                        : qMakePair(QStringLiteral("numero"), QStringLiteral("nome"));
}

} // namespace

void frm_Stato_Carichi_Letturista::RegistraOrigine(int origine, platform::FlexGrid *griglia)
{
    // Registering the same number again replaces the earlier grid.
    origini().insert(origine, griglia);
}

frm_Stato_Carichi_Letturista::frm_Stato_Carichi_Letturista(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Stato_Carichi_Letturista");
    setWindowTitle("Situazione carichi letturista");
    resize(980, 520);
    lLetturista = new QLabel(this);
    lLetturista->setObjectName("lLetturista");
    lLetturista->setStyleSheet("font-weight: bold");
    Griglia = new platform::FlexGrid(this);
    Griglia->setObjectName("Griglia");
    Griglia->setAlternatingRowColors(true);
    btPrecedente = new QPushButton("<", this);
    btPrecedente->setObjectName("btPrecedente");
    btSuccessivo = new QPushButton(">", this);
    btSuccessivo->setObjectName("btSuccessivo");
    btChiudi = new QPushButton("Chiudi", this);
    btChiudi->setObjectName("btChiudi");
    connect(btPrecedente, &QPushButton::clicked, this, &frm_Stato_Carichi_Letturista::btPrecedente_Click);
    connect(btSuccessivo, &QPushButton::clicked, this, &frm_Stato_Carichi_Letturista::btSuccessivo_Click);
    connect(btChiudi, &QPushButton::clicked, this, &QDialog::accept);
    auto *h = new QHBoxLayout;
    h->addWidget(btPrecedente);
    h->addWidget(lLetturista, 1);
    h->addWidget(btSuccessivo);
    auto *piede = new QHBoxLayout;
    piede->addStretch(1);
    piede->addWidget(btChiudi);
    auto *v = new QVBoxLayout(this);
    v->addLayout(h);
    v->addWidget(Griglia, 1);
    v->addLayout(piede);
}

void frm_Stato_Carichi_Letturista::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The delay lets the window paint before the loads are read. With this as context, the call is
    // dropped if the dialog is destroyed first.
    QTimer::singleShot(200, this, &frm_Stato_Carichi_Letturista::Form_Load);
}

void frm_Stato_Carichi_Letturista::Form_Load()
{
    lLetturista->setText("Terminale " + terminale + (Letturista.isEmpty() ? QString() : " - " + Letturista));
    // Back to the header row alone, since Form_Load runs again at each step.
    Griglia->setRows(1);
    Griglia->FormatString(">Lav.|>Carico|<Descrizione|<Dal|<Al|>RIS|>ASS|>CAR|>LET|>SEL|>SPE|>Tot.");
    // Keys, widths, the titles above and the values joined below share one order of twelve
    // columns; a new column must go into all four.
    const QStringList chiavi = {"lav", "id",  "descrizione", "data_in", "data_out", "RIS",
                                "ASS", "CAR", "LET",         "SEL",     "SPE",      "tot"};
    const int caratteri[] = {5, 6, 18, 10, 10, 5, 5, 5, 5, 5, 5, 6};
    for (int c = 0; c < chiavi.size(); ++c) {
        Griglia->setColKey(c, chiavi[c]);
        Griglia->setColWidth(c, griglia::Larghezza(caratteri[c]));
    }
    QList<carichi::CaricoLetturista> elenco;
    // On failure the grid stays with its header only, so no loads of the previous reader remain
    // under the new name.
    if (!carichi::CarichiTerminale(terminale, main_prg::Lavorazione_Limite_Inf_Per_Letturisti, elenco)) {
        main_prg::MostraMessaggio("#", "Situazione carichi", "Errore nel leggere i carichi del terminale " + terminale);
        return;
    }
    for (const carichi::CaricoLetturista &c : elenco) {
        const carichi::Conteggi &k = c.carico.conteggi;
        Griglia->AddItem(QStringList{c.lavorazione, c.carico.id, c.carico.descrizione, c.carico.dataIn,
                                     c.carico.dataOut, QString::number(k.ris), QString::number(k.ass),
                                     QString::number(k.car), QString::number(k.let), QString::number(k.sel),
                                     QString::number(k.spe), QString::number(k.Totale())}
                             .join('\t'));
    }
}

void frm_Stato_Carichi_Letturista::sposta(int verso)
{
    // A grid handed over directly wins over the registry. If neither gives a live FlexGrid, the
    // buttons do nothing.
    platform::FlexGrid *g =
        GrigliaOrigine ? qobject_cast<platform::FlexGrid *>(GrigliaOrigine) : origini().value(origine).data();
    if (!g)
        return;
    // Row 0 is the header: from row 1, "<" gives 0 and stops. With Rows() at 5 the last reader is
    // in row 4, and ">" from there stops too.
    const int riga = g->Row() + verso;
    if (riga < 1) {
        main_prg::MostraMessaggio("", "Situazione carichi", "Inizio griglia");
        return;
    }
    if (riga >= g->Rows()) {
        main_prg::MostraMessaggio("", "Situazione carichi", "Fine griglia");
        return;
    }
    // The origin grid's own current row is the position, so the next step starts from here.
    g->setRow(riga);
    const auto [numero, nome] = chiaviLetturista(origine);
    terminale = g->TextMatrix(riga, g->ColIndex(numero));
    Letturista = g->TextMatrix(riga, g->ColIndex(nome));
    Form_Load();
}

void frm_Stato_Carichi_Letturista::btPrecedente_Click()
{
    sposta(-1);
}
void frm_Stato_Carichi_Letturista::btSuccessivo_Click()
{
    sposta(1);
}
