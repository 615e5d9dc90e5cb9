/*
 * Builds a framed dialog with a progress bar and a label in its title strip and an empty grid
 * below. The constructor ends by calling Form_Load, which centres the window and starts a short
 * one-shot timer; no separate loading call is needed from the opener.
 */
#include "mainwindow/frm_Modifica_Localita.h"

#include "import/gui/Aspetto_Editori.h"
#include "platform/gui/FlexGrid.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using namespace aspetto_editori;

frm_Modifica_Localita::frm_Modifica_Localita(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Modifica_Localita");
    const Cornice cornice = Incornicia(this, "MODIFICA LOCALIT' CODIFICATE", Scuro);
    setWindowTitle("Modifica località codificate");
    resize(1016, 646);
    bar = new QProgressBar(cornice.fascia);
    bar->setObjectName("bar");
    bar->setTextVisible(false);
    bar->setFixedWidth(200);
    bar->setValue(0);
    lImportazione = new QLabel(cornice.fascia);
    lImportazione->setObjectName("lImportazione");
    lImportazione->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cornice.barra->addWidget(bar);
    cornice.barra->addWidget(lImportazione, 1);
    btEsci = BottoneChiudi(cornice);
    Griglia = new platform::FlexGrid(this);
    Griglia->setObjectName("Griglia");
    StileGriglia(Griglia);
    cornice.principale->addWidget(Griglia, 1);
    TimerApertura = new QTimer(this);
    TimerApertura->setObjectName("TimerApertura");
    TimerApertura->setSingleShot(true);
    TimerApertura->setInterval(200);
    connect(TimerApertura, &QTimer::timeout, this, &frm_Modifica_Localita::TimerApertura_Timer);
    connect(btEsci, &QPushButton::clicked, this, &frm_Modifica_Localita::btEsci_Click);
    Form_Load();
}

void frm_Modifica_Localita::Form_Load()
{
    // rect().center() is the window's middle measured from its own corner, so the subtraction
    // gives the corner that centres it. At 1016 x 646 that middle is (507, 322); on an available
    // area of 1920 x 1040 starting at 0, whose centre is (959, 519), the window goes to (452,
    // 197). The size must be set before this runs.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    TimerApertura->start();
}

void frm_Modifica_Localita::TimerApertura_Timer()
{
    TimerApertura->stop();
}

void frm_Modifica_Localita::btEsci_Click()
{
    // Ends the dialog with the Rejected result, the same as pressing Esc.
    reject();
}
