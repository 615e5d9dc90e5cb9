// The windows of this area that menus and other windows open by name, and the window that the back
// end's pages and uploads show.

#include "import/Registro.h"

#include "import/Pagine_Server.h"
#include "import/Recupero_Passato.h"
#include "import/Regole_Clienti.h"
#include "import/frm_Config_Appalti.h"
#include "import/frm_IN.h"
#include "import/frm_OUT_Preferenze.h"
#include "import/frm_Riordini_utenti_da_Excel.h"
#include "import/frm_SettaggiScansioni.h"
#include "import/frm_Tracciati.h"
#include "platform/UiPort.h"
#include "shared/frm_Attivita_sul_Web.h"
#include "shared/gui/Fuzioni_ListeMain.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

template <typename Finestra> void registra(const char *nome)
{
    ui::registerWindow(nome, [] { return new Finestra(QApplication::activeWindow()); });
}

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

void importazione()
{
    ui::registerWindow("frm_IN", [] { return new frm_IN(Fuzioni::ListePrincipale().finestra); });
    registra<frm_Config_Appalti>("frm_Config_Appalti");
    registra<frm_Tracciati>("frm_Tracciati");
    registra<frm_OUT_Preferenze>("frm_OUT_Preferenze");
    registra<frm_Riordini_utenti_da_Excel>("frm_Riordini_utenti_da_Excel");
    // The reply cards: the special-functions console and the main window open it by name.
    registra<frmSettaggiScansioni>("frmSettaggiScansioni");
    importazione::RecuperaDatiDalPassato = &Fuzioni::RecuperaDatiDalPassato;
    regole::RegistraRegoleClienti();
    // The back end's pages and uploads show the web activity window.
    importazione::AttivitaWeb.mostra = &mostraAttivitaWeb;
    importazione::AttivitaWeb.avanza = &avanzaAttivitaWeb;
    importazione::AttivitaWeb.chiudi = &chiudiAttivitaWeb;
}

} // namespace registro
