#include "tools/frm_Chiudi_Letture_Non_Trattate.h"

#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/gui/main_prg_Centra.h"
#include "startup/main_prg_Corsa.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace fs = funzioni_speciali;

namespace {

const QStringList Stati = {"NUL", "RIS", "ASS", "CAR"};

QLabel *etichetta(const QString &testo)
{
    auto *l = new QLabel(testo);
    l->setStyleSheet("color: white;");
    return l;
}

} // namespace

frm_Chiudi_Letture_Non_Trattate::frm_Chiudi_Letture_Non_Trattate(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Chiudi_Letture_Non_Trattate");
    setWindowTitle("CHIUDI LETTURE NON TRATTATE");
    setWindowFlag(Qt::FramelessWindowHint);
    setStyleSheet("frm_Chiudi_Letture_Non_Trattate { background: #2b3440; } QCheckBox, QRadioButton, QGroupBox "
                  "{ color: white; }");
    auto *colonna = new QVBoxLayout(this);
    auto *testata = new QWidget;
    testata->setObjectName("testata");
    testata->setStyleSheet("#testata { background: #dfe6ee; }");
    auto *riga = new QHBoxLayout(testata);
    auto *titolo = new QLabel(windowTitle());
    titolo->setStyleSheet("font-weight: bold;");
    bar = new QProgressBar;
    bar->setObjectName("bar");
    bar->setMaximumHeight(10);
    btEsci = new QPushButton("x");
    btEsci->setObjectName("btEsci");
    btEsci->setFixedWidth(28);
    connect(btEsci, &QPushButton::clicked, this, &QDialog::reject);
    riga->addWidget(titolo);
    riga->addWidget(bar, 1);
    riga->addWidget(btEsci);
    colonna->addWidget(testata);
    auto *lavorazione = new QHBoxLayout;
    lavorazione->addWidget(etichetta("lavorazione:"));
    lLavorazione = etichetta({});
    lLavorazione->setObjectName("lLavorazione");
    lavorazione->addWidget(lLavorazione, 1);
    colonna->addLayout(lavorazione);
    colonna->addWidget(creaFiltri());
    colonna->addWidget(creaAzione());
    btEsegui = new QPushButton("Esegui Azione");
    btEsegui->setObjectName("btEsegui");
    connect(btEsegui, &QPushButton::clicked, this, &frm_Chiudi_Letture_Non_Trattate::btEsegui_Click);
    colonna->addWidget(btEsegui, 0, Qt::AlignRight);
    TimerApertura = new QTimer(this);
    TimerApertura->setObjectName("TimerApertura");
    TimerApertura->setSingleShot(true);
    TimerApertura->setInterval(200);
    connect(TimerApertura, &QTimer::timeout, this, &frm_Chiudi_Letture_Non_Trattate::TimerApertura_Timer);
    resize(560, 360);
}

QWidget *frm_Chiudi_Letture_Non_Trattate::creaFiltri()
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(etichetta("filtro stato:"), 0, 0);
    const QStringList didascalie = {"Nul", "Ris", "Ass", "Car"};
    for (int i = 0; i < didascalie.size(); ++i) {
        auto *c = new QCheckBox(didascalie[i]);
        c->setObjectName(QString("cStato_%1").arg(i));
        c->setChecked(i == 0);
        cStato << c;
        g->addWidget(c, 0, i + 1);
    }
    g->addWidget(etichetta("filtro accessibilità:"), 1, 0);
    auto *gruppo = new QButtonGroup(w);
    const QStringList acc = {"Tutte", "Acc", "Inacc"};
    for (int i = 0; i < acc.size(); ++i) {
        auto *o = new QRadioButton(acc[i]);
        o->setObjectName(QString("oAcc_%1").arg(i));
        o->setChecked(i == 0);
        gruppo->addButton(o);
        oAcc << o;
        g->addWidget(o, 1, i + 1);
    }
    return w;
}

QWidget *frm_Chiudi_Letture_Non_Trattate::creaAzione()
{
    auto *azione = new QGroupBox("Azione");
    auto *g = new QGridLayout(azione);
    const QStringList cause = {"Chiudi come Cartolina", "Chiudi come NON Trovato", "Chiudi come Ingombro",
                               "Chiudi come Altro"};
    for (int i = 0; i < cause.size(); ++i) {
        auto *o = new QRadioButton(cause[i]);
        o->setObjectName(QString("oAzione_%1").arg(i));
        oAzione << o;
        g->addWidget(o, i / 2, i % 2);
    }
    g->addWidget(etichetta("Aggiungi la nota:"), 2, 0);
    tNota = new QLineEdit;
    tNota->setObjectName("tNota");
    g->addWidget(tNota, 2, 1);
    g->addWidget(etichetta("data:"), 3, 0);
    tData = new QLineEdit;
    tData->setObjectName("tData");
    g->addWidget(tData, 3, 1);
    g->addWidget(etichetta("ora:"), 4, 0);
    tora = new QLineEdit;
    tora->setObjectName("tora");
    tora->setPlaceholderText("hh:mm:ss");
    tora->setToolTip("Formato ore:minuti:secondi");
    g->addWidget(tora, 4, 1);
    return azione;
}

void frm_Chiudi_Letture_Non_Trattate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Placed by us, never by the window manager: without a frame it would be left in a corner.
    main_prg::CentraForm(this);
    TimerApertura->start();
}

void frm_Chiudi_Letture_Non_Trattate::TimerApertura_Timer()
{
    TimerApertura->stop();
    const QList<Fuzioni::RigaLavorazione> scelte =
        Fuzioni::LavorazioniSelezionate(Fuzioni::ListePrincipale().Griglia_Lav);
    if (scelte.isEmpty())
        return;
    lav_ = {scelte.first().lav, scelte.first().id, scelte.first().nome};
    lLavorazione->setText(lav_.numero + " - " + lav_.nome);
    fs::ConteggiNonTrattate c;
    if (!fs::ContaNonTrattate(lav_, c))
        return;
    const QList<qint64> stati = {c.nul, c.ris, c.ass, c.car};
    const QStringList didascalie = {"Nul", "Ris", "Ass", "Car"};
    for (int i = 0; i < cStato.size(); ++i)
        cStato[i]->setText(didascalie[i] + " (" + QString::number(stati[i]) + ")");
    oAcc[0]->setText("Tutte (" + QString::number(c.tot) + ")");
    oAcc[1]->setText("Acc (" + QString::number(c.acc) + ")");
    oAcc[2]->setText("Inacc (" + QString::number(c.inacc) + ")");
}

void frm_Chiudi_Letture_Non_Trattate::btEsegui_Click()
{
    // Its count, its change and its log line are one run: a step that fails is told once, at its end.
    const main_prg::AzioneFinestra azione("Chiusura Utenze NON TRATTATE", "Nessuna lettura è stata chiusa");
    fs::SceltaChiusura s;
    for (int i = 0; i < cStato.size(); ++i)
        if (cStato[i]->isChecked())
            s.stati << Stati[i];
    for (int i = 0; i < oAcc.size(); ++i)
        if (oAcc[i]->isChecked())
            s.accessibilita = fs::Accessibilita(i);
    for (int i = 0; i < oAzione.size(); ++i)
        if (oAzione[i]->isChecked())
            s.causa = fs::Causa(i);
    s.nota = tNota->text();
    s.data = tData->text();
    s.ora = tora->text();
    const fs::EsitoChiusura esito = fs::ChiudiNonTrattate(lav_, s);
    tNota->setText(s.nota);
    if (esito != fs::EsitoChiusura::Rifiutata)
        accept();
}
