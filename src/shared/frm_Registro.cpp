#include "shared/Registro.h"

#include "platform/LongStep.h"
#include "platform/ToolLog.h"
#include "platform/UiPort.h"
#include "shared/frm_Attesa.h"
#include "shared/frm_Attivita_sul_Web.h"
#include "shared/gui/Trascinamento.h"
#include "shared/windows/Attivita_Web.h"
#include "startup/main_prg_Log.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

void mostraAttivitaWeb(const QString &testo, bool conBarra)
{
    frm_Attivita_sul_Web *w = frm_Attivita_sul_Web::Carica();
    w->Label1->setText(testo);
    w->bar->setVisible(conBarra);
    w->lBar->setVisible(conBarra);
    w->Timer1->start();
    w->repaint();
    QCoreApplication::processEvents();
}

void avanzaAttivitaWeb(qint64 fatto, qint64 totale)
{
    if (!frm_Attivita_sul_Web::Caricato() || totale <= 0)
        return;
    frm_Attivita_sul_Web *w = frm_Attivita_sul_Web::Carica();
    w->bar->setValue(int(qMin<qint64>(100, fatto * 100 / totale)));
    w->lBar->setText(QString::number(fatto) + " / " + QString::number(totale));
}

void chiudiAttivitaWeb()
{
    if (frm_Attivita_sul_Web::Caricato()) {
        frm_Attivita_sul_Web *w = frm_Attivita_sul_Web::Carica();
        w->bar->setValue(0);
        w->Timer1->stop();
        frm_Attivita_sul_Web::Scarica();
    }
}

} // namespace

namespace registro {

void base()
{
    // Pages, uploads and FTP transfers of every area show the web activity window.
    Fuzioni::AttivitaWeb.mostra = &mostraAttivitaWeb;
    Fuzioni::AttivitaWeb.avanza = &avanzaAttivitaWeb;
    Fuzioni::AttivitaWeb.chiudi = &chiudiAttivitaWeb;
    aspetto::SpostaFinestreSenzaCornice();
    // A conversion by LibreOffice runs under the busy window; what the tool said goes to the log.
    platform::setLongStepRunner(&frm_Attesa::Esegui);
    platform::setToolLog(&main_prg::ScriviLog);
}

} // namespace registro
