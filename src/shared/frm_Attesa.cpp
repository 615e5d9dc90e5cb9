#include "shared/frm_Attesa.h"

#include "platform/EventLevel.h"
#include "shared/gui/main_prg_Centra.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <memory>

frm_Attesa::frm_Attesa(const QString &testo, QWidget *parent)
    : aspetto::DialogoBande(parent, Qt::FramelessWindowHint | Qt::Dialog, aspetto::Blu, 2)
{
    setObjectName("frm_Attesa");
    setMinimumWidth(469);
    lTitolo->setText("Operazione in corso");
    setWindowTitle("Operazione in corso");
    lTesto->setText(testo);
    bar = new QProgressBar(Frame2);
    bar->setObjectName("bar");
    bar->setRange(0, 0); // how long it takes is not known: the bar only shows that it runs
    bar->setTextVisible(false);
    bar->setFixedHeight(16);
    corpo->addWidget(bar);
    btInterrompi = aspetto::Bottone("Interrompi", "btInterrompi", Frame2);
    btInterrompi->setAutoDefault(false);
    RigaBottoni({btInterrompi});
    connect(btInterrompi, &QPushButton::clicked, this, &frm_Attesa::btInterrompi_Click);
    Adatta();
}

void frm_Attesa::Esegui(const platform::LongStep &passo)
{
    // A question of the work that runs the step: its "Interrompi" answers inside the work's transaction.
    const platform::events::Question domanda;
    frm_Attesa w(passo.text, QApplication::activeWindow());
    w.ferma_ = passo.stop;
    w.finito_ = false;
    // Over every window, which take no input meanwhile: nothing else starts while the step runs.
    w.setWindowModality(Qt::ApplicationModal);
    main_prg::CentraForm(&w);
    QEventLoop attesa;
    std::unique_ptr<QThread> lavoro(QThread::create(passo.work));
    QObject::connect(lavoro.get(), &QThread::finished, &attesa, &QEventLoop::quit);
    w.show();
    lavoro->start();
    attesa.exec();
    lavoro->wait();
    w.finito_ = true;
    w.close();
}

void frm_Attesa::btInterrompi_Click()
{
    if (finito_) {
        QDialog::reject();
        return;
    }
    btInterrompi->setEnabled(false);
    lTesto->setText("Interruzione in corso, prego attendere...");
    if (ferma_)
        ferma_();
}

void frm_Attesa::reject()
{
    btInterrompi_Click();
}

void frm_Attesa::closeEvent(QCloseEvent *event)
{
    // The window goes with its step, never before.
    if (!finito_) {
        event->ignore();
        btInterrompi_Click();
        return;
    }
    QDialog::closeEvent(event);
}
