// The start of the program, the rights and installation switches of the window, its timers and the
// commands that open the windows of other areas.

#include "export/run/Spedizione_InCorso.h"
#include "import/run/Importazione_InCorso.h"
#include "mainwindow/Abilitazioni.h"
#include "mainwindow/Finestre.h"
#include "mainwindow/Lavorazioni.h"
#include "mainwindow/frm_Settings.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Griglia_Colonne.h"
#include "platform/UiPort.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/Fuzioni_Postazione.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/frm_autostart.h"
#include "startup/main_prg_Avvio.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Login.h"
#include "startup/main_prg_Messaggi.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <exception>

namespace {

// Brings the window up in two stages: loading puts the controls in their start state and starts a
// timer, and the timer's tick runs the start phases, identifies the user, settles work interrupted
// in an earlier session, applies rights and fills the lists. The refresh and the branch change go
// through the same phase runner, and in all three places a false answer from it ends the program.
// After the phases, rights are applied again before the lists are reopened. Other commands test a
// right or a section lock where they need one, then open a window by its name.
const QString TitoloNegato = QStringLiteral("Accesso Negato");
const QString TestoNegato = QStringLiteral("Non hai i permessi per utilizzare questa applicazione");

// Rethrows the exception to learn its type, so a catch (...) block can get a text from
// std::current_exception(). A null pointer, or an exception not derived from std::exception, falls
// through to the generic text at the end.
QString descrizioneErrore(std::exception_ptr e)
{
    try {
        if (e)
            std::rethrow_exception(e);
    } catch (const std::exception &x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
    }
    return QStringLiteral("errore imprevisto");
}

} // namespace

void frm_main::Form_Load()
{
    PARTENZA_DEL_SISTEMA();
}

void frm_main::PARTENZA_DEL_SISTEMA()
{
    // Only light work on the controls happens here; the long steps wait for the timer's tick. If a
    // line throws, the timer is not started and the start stops at the message.
    try {
        cData->clear();
        cData->addItem(QString());
        azzeraFiltri();
        cOrdine->setCurrentText(letture::FiltriIniziali().ordine);
        // titoloBase_ is filled in phase 4 of the timer's tick, so on a first start the fixed
        // title stands in.
        setWindowTitle(titoloBase_.isEmpty() ? QStringLiteral("Zux 4") : titoloBase_);
        timer_apertura->start();
    } catch (...) {
        main_prg::MostraMessaggio("#", "Errore", descrizioneErrore(std::current_exception()));
    }
}

bool frm_main::mostraAutostart()
{
    // The default runner is installed only when none is set, so a replacement assigned beforehand
    // stays in use.
    if (!Autostart)
        Autostart = [](QWidget *parent) {
            frm_autostart autostart(parent);
            return autostart.EseguiFasi();
        };
    // The answer is kept rather than returned at once, so that the remembered columns are dropped
    // also when the program is about to end.
    const bool avanti = Autostart(this);
    // The phases may have upgraded the schema or changed the branch.
    griglia::DimenticaColonne();
    return avanti;
}

void frm_main::timer_apertura_Timer()
{
    // Number of the step under way, shown in the error message: an exception while the work orders
    // are being listed is reported with phase 8. Phase 6 is reached only with a login, so access
    // mode 0 goes from 5 to 7.
    int fase = 0;
    try {
        fase = 1;
        // Stopped before the long steps: if the splash or the login runs its own event loop,
        // another tick there would enter the start a second time.
        timer_apertura->stop();
        RESIZE_GRIGLIE();
        fase = 2;
        main_prg::InizializzaSistema();
        fase = 3;
        if (!mostraAutostart()) {
            TerminaProgramma();
            return;
        }
        fase = 4;
        titoloBase_ = Fuzioni::TitoloMain();
        setWindowTitle(titoloBase_);
        showMaximized();
        fase = 5;
        if (main_prg::ModalitaAccesso != 0) {
            // The outcome is read from IdUtilizzatore: 0 afterwards means that nobody was
            // identified, and the program ends before any list is filled.
            main_prg::AutenticaUtilizzatore();
            if (main_prg::IdUtilizzatore == 0) {
                main_prg::MostraMessaggio("#", TitoloNegato, TestoNegato);
                TerminaProgramma();
                return;
            }
            fase = 6;
            // The user is appended to the title shown, not to titoloBase_, which stays the plain
            // title.
            setWindowTitle(windowTitle() + " ----------------------------- UTILIZZATORE [ " +
                           QString::number(main_prg::IdUtilizzatore) + " ]  [ " + main_prg::NomeUtilizzatore + " ] ");
        }
        fase = 7;
        // An import that died with the program is finished or undone before the lists are filled.
        importazione::RipristinaImportazioneInterrotta();
        // So is a shipment of result files, by its journal; the operator learns which.
        QStringList spedizioni;
        esportazione::RipristinaSpedizioniInterrotte(main_prg::DirOUT, &spedizioni);
        esportazione::DiciSpedizioniRipristinate(spedizioni);
        // Comes after the login because the rights it applies are those of the user.
        SET_ABILITA();
        avviaTimer();
        fase = 8;
        // A command killed before its end left its work order's counters to recount.
        main_prg::RiallineaConteggiInSospeso();
        APRI_LISTA_LAVORAZIONI({}, {}, {});
        fase = 9;
        caricaColonneFiltro();
        btFiltra_Click();
    } catch (...) {
        // The window stays open after a failure, with the remaining steps skipped. A failure in
        // phase 8, for example, comes after the timers were set going but before the readings are
        // filtered.
        main_prg::MostraMessaggio("#", "Errore",
                                  "Errore durante l'Avvio del sistema [ " +
                                      descrizioneErrore(std::current_exception()) +
                                      " ] alla fase: " + QString::number(fase));
    }
}

// Applies two independent tables keyed by object name: the first shows or hides, the second
// enables or disables, so a command can be visible yet disabled. Each name is looked up as a
// widget, then as an action; one that matches neither is skipped. Renaming a control's object name
// therefore silently detaches it from its rule.
void frm_main::SET_ABILITA()
{
    const abilitazioni::Postazione p = abilitazioni::PostazioneCorrente();
    const QHash<QString, bool> visibili = abilitazioni::Visibilita(p);
    for (auto it = visibili.constBegin(); it != visibili.constEnd(); ++it) {
        if (QWidget *w = findChild<QWidget *>(it.key()))
            w->setVisible(it.value());
        else if (QAction *a = findChild<QAction *>(it.key()))
            a->setVisible(it.value());
    }
    const auto &diritti = abilitazioni::DirittiComandi();
    for (auto it = diritti.constBegin(); it != diritti.constEnd(); ++it) {
        const bool si = abilitazioni::HaDiritto(it.value());
        if (QWidget *w = findChild<QWidget *>(it.key()))
            w->setEnabled(si);
        else if (QAction *a = findChild<QAction *>(it.key()))
            a->setEnabled(si);
    }
    for (auto [azione, valore] : {std::pair{menu_mostra_archiviate, main_prg::Mostra_Lavorazioni_Archiviate},
                                  std::pair{menu_mostra_fatturate, main_prg::Mostra_Lavorazioni_Fatturate},
                                  std::pair{menu_solo_sostituzioni, main_prg::Mostra_solo_sostituzioni}}) {
        // setChecked would emit toggled and run any connected slot as if the operator had clicked.
        // The blocker lasts for one pass of the loop, so signals resume after each action.
        const QSignalBlocker fermo(azione);
        azione->setChecked(valore);
    }
    // A name absent from the table reads as false, which leaves the counter as it is.
    if (visibili.value("lOCR"))
        contatore_ocr = 0;
}

void frm_main::avviaTimer()
{
    const abilitazioni::Timer t = abilitazioni::TimerAttivi(abilitazioni::PostazioneCorrente());
    // First tick soon after the start, then once a minute (the handlers lengthen the interval).
    Timer_verifica_foto->setInterval(1000);
    Timer_verifica_ocr->setInterval(5000);
    if (t.verificaFoto)
        Timer_verifica_foto->start();
    else
        Timer_verifica_foto->stop();
    if (t.verificaOcr)
        Timer_verifica_ocr->start();
    else
        Timer_verifica_ocr->stop();
    // No interval is set here for this timer: it starts with the one it already has.
    if (t.produzioneFile)
        Timer_Produzione_Spontanea_File_Letture->start();
    else
        Timer_Produzione_Spontanea_File_Letture->stop();
}

namespace {

// What the window shows once the start-up's phases have run again.
void riapriLavori(frm_main &w)
{
    w.SET_ABILITA();
    w.APRI_LISTA_LAVORAZIONI({}, {}, {});
    w.APRI_LAVORAZIONE();
}

} // namespace

void frm_main::RefreshSistema_Click()
{
    if (!mostraAutostart()) {
        TerminaProgramma();
        return;
    }
    riapriLavori(*this);
}

void frm_main::CambiaSede_Click()
{
    // This text describes a failure before the new branch is stored; NonFatto replaces it further
    // down, once that is no longer true.
    main_prg::AzioneFinestra azione(QStringLiteral("Cambio sede"),
                                    QStringLiteral("La sede in uso non è stata cambiata"));
    // The two lists are filled together, so a position in one is valid in the other. Unnamed
    // branches are left out, so it is not the position in the table: with branches 1, 2 (unnamed)
    // and 3, choosing the second entry gives index 1 and branch 3.
    QStringList voci;
    QList<int> sedi;
    for (const Fuzioni::RecordSede &s : Fuzioni::TabellaSedi)
        if (!Fuzioni::Trim(s.sede_nome).isEmpty()) {
            voci << QString::number(s.sede_id) + " - " + s.sede_nome;
            sedi << s.sede_id;
        }
    if (voci.isEmpty()) {
        main_prg::MostraMessaggio("!", "Cambio sede", "Nessuna sede disponibile");
        return;
    }
    // indexOf gives -1 when the branch in use is not among the listed ones, so no entry is
    // proposed.
    const ui::Answer a =
        ui::choose("Cambio sede", voci, "Scegli la sede su cui lavorare", int(sedi.indexOf(main_prg::Sede_id.toInt())));
    // Also guards the access to sedi below against an index outside the list.
    if (!a.accepted || a.index < 0 || a.index >= sedi.size())
        return;
    const QString sede = QString::number(sedi[a.index]);
    // Choosing the branch already in use stores nothing and does not run the phases again.
    if (sede == Fuzioni::Trim(main_prg::Sede_id))
        return;
    // Stored first: a branch that could not be stored (the failure shown) leaves the one in use.
    if (!main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "Sede_id", sede))
        return;
    main_prg::Sede_id = sede;
    main_prg::ScriviLog("Cambio sede: " + sede);
    azione.NonFatto("La sede " + sede + " è stata impostata, ma l'avvio sulla nuova sede non è stato completato");
    // The current work order belongs to the branch being left, so it is closed before the phases
    // run on the new one.
    lavorazioni::ChiudiCorrente();
    if (!mostraAutostart()) {
        TerminaProgramma();
        return;
    }
    // The branch is stored: a list that cannot be read again is told as not refreshed, not as a
    // change to repeat.
    main_prg::AggiornaDopoIlLavoro(QStringLiteral("l'elenco delle lavorazioni della sede"),
                                   [this] { riapriLavori(*this); });
}

void frm_main::COnfigurazione_Click()
{
    // The configuration screen asks the section lock itself. From the menu a refused lock only
    // closes the screen; the program ends when the screen's Esci is confirmed.
    frm_Settings configurazione(this);
    // The screen is a local object, still alive after it closes, so its answer can be read on the
    // next line.
    ui::showModal(&configurazione);
    if (configurazione.Terminare()) {
        TerminaProgramma();
    }
}

void frm_main::ConfiguraTracciati_Click()
{
    if (sezioneAperta("admin"))
        finestre::MostraModale("frm_Tracciati");
}

void frm_main::menu_config_appalti_Click()
{
    if (sezioneAperta("sistema"))
        finestre::MostraModale("frm_Config_Appalti");
}

void frm_main::ModificaSegnalazioni_Click()
{
    if (sezioneAperta("sistema"))
        finestre::MostraModale("frm_Modifica_Segnalazioni");
}

void frm_main::menu_gestione_letturisti_Click()
{
    // permesso tells the operator about a refusal itself, so nothing is needed here when it
    // returns false.
    if (permesso("letturisti"))
        finestre::MostraModale("frm_Letturisti");
}

void frm_main::Image3_Click()
{
    menu_gestione_letturisti_Click();
}

void frm_main::CredenzialiAccessoZUX4_Click()
{
    // In access mode 0 there is no login and so no user to test; in the other modes the user must
    // be an administrator.
    if (main_prg::ModalitaAccesso != 0 && !main_prg::PermessiUtilizzatore.amministratore) {
        main_prg::MostraMessaggio("#", TitoloNegato, TestoNegato);
        return;
    }
    finestre::MostraModale("frm_Utilizzatori_Gestione");
}

void frm_main::menu_funzioni_speciali_Click()
{
    if (!permesso("funzioni_speciali"))
        return;
    // One menu entry leads to different functions depending on the installation. The code is
    // compared in upper case, so its spelling in the settings may vary. The general right has
    // already been checked for every branch; some add a condition of their own, and
    // funzioneBloccata is consulted only when no code matches.
    const QString azienda = main_prg::Azienda.toUpper();
    if (azienda == "BOFU" || azienda == "NORB" || azienda == "HOVU") {
        if (controllaLavorazioneAperta())
            finestre::MostraModale("frm_GeneraFotoPerEnte");
    } else if (azienda == "U7U") {
        if (Fuzioni::VerificaPermesso("storico"))
            finestre::Invoca("frm_Funzioni_Speciali", "RicercaSuLavorazioni");
        else
            main_prg::MostraMessaggio("!", "Funzionalità non permessa",
                                      "Le autorizzazioni non permettono di utilizzare questa funzionalità");
    } else if (azienda == "BRUV") {
        finestre::Invoca("frm_Funzioni_Speciali", "Impostazione_Orario_Spedizione_Automatica");
    } else if (!funzioneBloccata()) {
        finestre::MostraModale("frm_Funzioni_Speciali");
    }
}

void frm_main::funzioni_di_servizio_Click()
{
    if (sezioneAperta("admin"))
        finestre::MostraModale("frm_FunzioniDiServizio");
}

void frm_main::Menu_Query_Click()
{
    // Unlike permesso, this check leaves the refusal message to the caller.
    if (!Fuzioni::VerificaPermesso("storico")) {
        main_prg::MostraMessaggio("!", "Funzionalità non permessa",
                                  "Le autorizzazioni non permettono di utilizzare questa funzionalità");
        return;
    }
    finestre::MostraModale("frm_Query");
}

void frm_main::MostraImportazione()
{
    if (permesso("importa"))
        finestre::MostraModale("frm_IN");
}

void frm_main::cChiudi_Click()
{
    // Goes through closeEvent like the window's own close button, rather than calling
    // TerminaProgramma directly.
    close();
}
