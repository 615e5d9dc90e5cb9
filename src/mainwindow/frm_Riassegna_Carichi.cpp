#include "mainwindow/frm_Riassegna_Carichi.h"

#include "mainwindow/grid/Griglia_Colonne.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString Titolo = QStringLiteral("Riassegna Carichi");

qint64 carichiDi(const QString &lav)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs,
                              "select count(*) as tot from caricoterminali where caricoterminali_lavorazione_id=?",
                              {Fuzioni::Trim(lav).toLongLong()}))
        return -1;
    return rs.TxtNum("tot").toLongLong();
}

bool avviso(const QString &testo)
{
    main_prg::MostraMessaggio("!", Titolo, testo);
    return false;
}

const QString SelezioneErrata = QStringLiteral(
    "Selezione Errata! Devi specificare una lavorazione sorgente che possiede carichi ed una destinazione sulla quale "
    "ricreare tali carichi");
const QString DestinazioneConCarichi = QStringLiteral(
    "Attenzione! La lavorazione di destinazione possiede già carichi. Non è possibile procedere; processo interrotto.");

platform::FlexGrid *nuovaGriglia(QWidget *parent, const char *nome, const QString &formato, const QStringList &chiavi)
{
    auto *g = new platform::FlexGrid(parent);
    g->setObjectName(nome);
    g->setAlternatingRowColors(true);
    g->FormatString(formato);
    for (int c = 0; c < chiavi.size(); ++c) {
        g->setColKey(c, chiavi[c]);
        g->setColWidth(c, griglia::Larghezza(c == chiavi.indexOf("descrizione") ? 26 : 9));
    }
    return g;
}

} // namespace

bool frm_Riassegna_Carichi::PuoAprire(const QList<Fuzioni::RigaLavorazione> &l)
{
    const bool gps = main_prg::Azienda.toUpper() == "GPS";
    if (l.size() != 2) {
        if (!gps || l.size() < 3)
            return avviso(SelezioneErrata);
        if (l[0].ente.toUpper() != "NORB2017")
            return avviso("Selezione Errata! la prima lavorazione ove inserire i nuovi carichi dev'essere dell'ente "
                          "NORB2017");
        if (carichiDi(l[0].lav) != 0)
            return avviso(DestinazioneConCarichi);
        for (int i = 1; i < l.size(); ++i)
            if (l[i].ente.toUpper() != "NORB")
                return avviso("Selezione Errata! Devi selezionare lavorazioni sorgenti solo dell'ente NORB");
        return true;
    }
    if (carichiDi(l[1].lav) <= 0)
        return avviso("Attenzione! La lavorazione sorgente non possiede carichi. Non è possibile procedere; processo "
                      "interrotto.");
    if (carichiDi(l[0].lav) != 0)
        return avviso(DestinazioneConCarichi);
    return true;
}

frm_Riassegna_Carichi::frm_Riassegna_Carichi(const QList<Fuzioni::RigaLavorazione> &lavorazioni, QWidget *parent)
    : QDialog(parent)
{
    ricostruzione.unione = lavorazioni.size() > 2;
    setObjectName(ricostruzione.unione ? "frm_Riassegna_Carichi_daLav" : "frm_Riassegna_Carichi");
    setWindowTitle("Riassegna Carichi");
    resize(760, 620);
    if (!lavorazioni.isEmpty())
        ricostruzione.lavDest = Fuzioni::Trim(lavorazioni[0].lav);
    for (int i = 1; i < lavorazioni.size(); ++i)
        ricostruzione.lavSorg << Fuzioni::Trim(lavorazioni[i].lav);

    auto *titolo = new QLabel("RIASSEGNA CARICHI", this);
    titolo->setStyleSheet("font-weight: bold; font-size: 14pt");
    auto *lLavSorg = new QLabel("Lavorazione Sorgente " + ricostruzione.lavSorg.join(','), this);
    lLavSorg->setObjectName("lLavSorg");
    auto *lDest = new QLabel("Carichi da ricreare nella lavorazione " + ricostruzione.lavDest, this);
    GrigliaSorg = nuovaGriglia(this, "GrigliaSorg", ">Car|<Descrizione|>trm|<Letturista|>n letture",
                               {"carico", "descrizione", "trm", "letturista", "tot"});
    GrigliaDest = nuovaGriglia(this, "GrigliaDest", ">NEW Car|>Car|<Descrizione|>trm|<Letturista|>n letture",
                               {"newcarico", "carico", "descrizione", "trm", "letturista", "tot"});
    btTrasportaTuttiCarichi = new QPushButton("Trasporta tutti \\/", this);
    btTrasportaTuttiCarichi->setObjectName("btTrasportaTuttiCarichi");
    btTrasportaTuttiCarichi->setEnabled(false);
    btRiassegna = new QPushButton("Riassegna Carichi per PDR (Consigliato)", this);
    btRiassegna->setObjectName("btRiassegna");
    btRiassegnaMatricole = new QPushButton("Riassegna Carichi per MATRICOLE (Solo in caso di PDR rindondanti)", this);
    btRiassegnaMatricole->setObjectName("btRiassegnaMatricole");
    btEsci = new QPushButton("x", this);
    btEsci->setObjectName("btEsci");
    bar = new QProgressBar(this);
    bar->setObjectName("bar");
    lContatore = new QLabel(this);
    lContatore->setObjectName("lContatore");

    auto *testa = new QHBoxLayout;
    testa->addWidget(titolo, 1);
    testa->addWidget(btEsci);
    auto *bottoni = new QHBoxLayout;
    bottoni->addWidget(btRiassegna);
    bottoni->addWidget(btRiassegnaMatricole);
    auto *avanzamento = new QHBoxLayout;
    avanzamento->addWidget(bar, 1);
    avanzamento->addWidget(lContatore);
    auto *v = new QVBoxLayout(this);
    v->addLayout(testa);
    v->addWidget(lLavSorg);
    v->addWidget(GrigliaSorg, 1);
    v->addWidget(btTrasportaTuttiCarichi, 0, Qt::AlignHCenter);
    v->addWidget(lDest);
    v->addWidget(GrigliaDest, 1);
    v->addLayout(avanzamento);
    v->addLayout(bottoni);

    connect(btEsci, &QPushButton::clicked, this, &QDialog::reject);
    connect(btTrasportaTuttiCarichi, &QPushButton::clicked, this, &frm_Riassegna_Carichi::TrasportaTutti);
    connect(btRiassegna, &QPushButton::clicked, this, [this] { RIASSEGNA("pdr"); });
    connect(btRiassegnaMatricole, &QPushButton::clicked, this, [this] { RIASSEGNA("matricola"); });
    connect(GrigliaSorg, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { GrigliaSorg_DblClick(r + 1); });
    connect(GrigliaDest, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { GrigliaDest_DblClick(r + 1); });
    main_prg::CentraForm(this);
    QTimer::singleShot(200, this, &frm_Riassegna_Carichi::TimerApertura_Timer);
}

void frm_Riassegna_Carichi::TimerApertura_Timer()
{
    // Once: a rebuild that lets the window repaint must not find its lists filled again under it.
    if (listeCaricate_)
        return;
    listeCaricate_ = true;
    GrigliaSorg->setRows(1);
    GrigliaDest->setRows(1);
    Fuzioni::CursoreAttesa(false);
    const bool ok = carichi::ApriRicostruzione(ricostruzione, sorgenti_);
    Fuzioni::CursoreAttesa(true);
    if (!ok) {
        main_prg::MostraMessaggio("#", Titolo,
                                  "Errore imprevisto nell'aprire la lista carichi da riassegnare [ " +
                                      MySql::UltimoErrore + " ]");
        return;
    }
    for (const carichi::CaricoDaRicostruire &c : sorgenti_)
        GrigliaSorg->AddItem(QStringList{c.carico, c.descrizione, c.trm, c.letturista, c.tot}.join('\t'));
    TrasportaTutti();
}

void frm_Riassegna_Carichi::aggiungiDest(const carichi::CaricoDaRicostruire &c)
{
    GrigliaDest->AddItem(QStringList{c.nuovo, c.carico, c.descrizione, c.trm, c.letturista, c.spostate}.join('\t'));
}

void frm_Riassegna_Carichi::aggiornaTrasporta()
{
    btTrasportaTuttiCarichi->setEnabled(GrigliaDest->Rows() < GrigliaSorg->Rows());
}

void frm_Riassegna_Carichi::TrasportaTutti()
{
    GrigliaDest->setRows(1);
    for (const carichi::CaricoDaRicostruire &c : sorgenti_)
        aggiungiDest(carichi::CaricoDaRicostruire{c.carico, c.descrizione, c.trm, c.letturista, c.tot, "???", "???"});
    btTrasportaTuttiCarichi->setEnabled(false);
}

void frm_Riassegna_Carichi::GrigliaSorg_DblClick(int riga)
{
    if (riga < 1 || riga > sorgenti_.size())
        return;
    const carichi::CaricoDaRicostruire &c = sorgenti_[riga - 1];
    if (GrigliaDest->FindRow(c.carico, GrigliaDest->ColIndex("carico")) > 0)
        main_prg::MostraMessaggio("!", "Trasporto singolo carico", "Questo carico è già stato trasportato");
    else
        aggiungiDest(carichi::CaricoDaRicostruire{c.carico, c.descrizione, c.trm, c.letturista, c.tot, "???", "???"});
    aggiornaTrasporta();
}

void frm_Riassegna_Carichi::GrigliaDest_DblClick(int riga)
{
    if (riga < 1 || riga >= GrigliaDest->Rows())
        return;
    GrigliaDest->RemoveItem(riga);
    btTrasportaTuttiCarichi->setEnabled(true);
}

void frm_Riassegna_Carichi::RIASSEGNA(const QString &campo)
{
    // One run from its count of the matches to its last load: a step that fails is told once.
    const main_prg::AzioneFinestra azione(Titolo, "Nessun carico è stato ricreato");
    const qint64 abbinate = carichi::ContaAbbinate(ricostruzione, campo);
    if (abbinate < 0) {
        main_prg::MostraMessaggio("#", Titolo, carichi::MessaggioGuasto({1, MySql::UltimoErrore}));
        return;
    }
    if (!main_prg::MostraMessaggio("?", Titolo, carichi::RapportoRicostruzione(ricostruzione, abbinate))) {
        main_prg::MostraMessaggio("!", "Riassegna carichi", "Processo annullato");
        return;
    }
    const int c = carichi::Percentuale(abbinate, ricostruzione.totDest);
    if (c == 0) {
        main_prg::MostraMessaggio(
            "!", Titolo,
            "Non ci sono letture da abbinare tra le due lavorazioni quindi non è possibile il riassegna carichi");
        return;
    }
    if (c < 30 && !main_prg::MostraMessaggio("?", "ATTENZIONE",
                                             "La percentuale di abbinamento letture tra le due lavorazioni è molto "
                                             "bassa (" +
                                                 QString::number(c) +
                                                 " %). Forse le due lavorazioni non sono corrispondenti\r\nIntendi "
                                                 "procedere ugualmente?"))
        return;
    btTrasportaTuttiCarichi->setEnabled(false);
    Fuzioni::CursoreAttesa(false);
    const int righe = GrigliaDest->Rows() - 1;
    QList<carichi::CaricoDaRicostruire> elenco;
    for (int r = 1; r <= righe; ++r) {
        carichi::CaricoDaRicostruire k;
        k.carico = GrigliaDest->TextMatrix(r, GrigliaDest->ColIndex("carico"));
        k.descrizione = GrigliaDest->TextMatrix(r, GrigliaDest->ColIndex("descrizione"));
        k.trm = GrigliaDest->TextMatrix(r, GrigliaDest->ColIndex("trm"));
        elenco << k;
    }
    bar->setRange(0, std::max(1, righe));
    carichi::GuastoRicostruzione guasto;
    const bool fatto = carichi::Ricostruisci(ricostruzione, campo, elenco, guasto, [&](int fatti) {
        GrigliaDest->setTextMatrix(fatti, GrigliaDest->ColIndex("newcarico"), elenco[fatti - 1].nuovo);
        GrigliaDest->setTextMatrix(fatti, GrigliaDest->ColIndex("tot"), elenco[fatti - 1].spostate);
        bar->setValue(fatti);
        lContatore->setText(QString::number(fatti) + " / " + QString::number(righe));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // What the grid shows is what the database holds: nothing of a rebuild that was undone.
    for (int r = 1; r <= righe; ++r) {
        GrigliaDest->setTextMatrix(r, GrigliaDest->ColIndex("newcarico"), elenco[r - 1].nuovo);
        GrigliaDest->setTextMatrix(r, GrigliaDest->ColIndex("tot"), elenco[r - 1].spostate);
    }
    Fuzioni::CursoreAttesa(true);
    if (!fatto) {
        aggiornaTrasporta();
        if (guasto.fase == 0)
            main_prg::MostraMessaggio("!", Titolo,
                                      "Nessuna lettura libera della destinazione corrisponde ai carichi scelti: "
                                      "nessun carico è stato ricreato");
        else
            main_prg::MostraMessaggio("#", Titolo, carichi::MessaggioGuasto(guasto));
        return;
    }
    main_prg::MostraMessaggio("", Titolo, "Processo concluso con successo");
    accept();
}
